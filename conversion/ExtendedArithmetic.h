#pragma once

// The arithmetic the number text operations and the formulas compute in, one per target and
// chosen when building: the processor's x87 extended type on x86 (NativeExtended), the exact
// software type everywhere else (Extended), or everywhere with QUINDREL_SOFTWARE_EXTENDED (the
// unit tests build the conversion that way too, so the software type is tested on x86 as
// well). Both give the same bits for every operation. Values cross the number text
// operations' interfaces in this type, ExtendedValue: a value copied into another type and
// back on every call would cost more than the arithmetic of a short text.

#include "conversion/Extended.h"
#include "conversion/NativeExtended.h"

#include <cstdint>

namespace conversion {

#ifdef QUINDREL_NATIVE_EXTENDED
using ExtendedValue = NativeExtended;

// The same bits in the other type.
inline NativeExtended ToExtendedValue(Extended value) {
    return NativeExtended::FromExtended(value);
}
inline Extended ToExtended(NativeExtended value) {
    return value.ToExtended();
}

// Sets the x87 unit the way its extended arithmetic rounds like Extended's for as long as it
// lives: 64-bit precision, rounding to nearest with ties to even, every exception masked; and
// restores the caller's setting after, whatever a library had set before (53-bit precision,
// another rounding, unmasked exceptions). A flag the arithmetic raised that the caller's
// setting would trap on is cleared before that setting comes back; other flags are kept.
// Each number text operation and formula holds one for its whole work.
class ExtendedArithmeticScope {
public:
    ExtendedArithmeticScope() {
        __asm__ volatile("fnstcw %0" : "=m"(saved_));
        // Where the word is set that way already (the system's default) there is nothing to set
        // or restore.
        if (Changes()) [[unlikely]] {
            __asm__ volatile("fldcw %0" : : "m"(kExtendedRounding) : "memory");
        }
    }
    ~ExtendedArithmeticScope() {
        if (Changes()) [[unlikely]] {
            Restore();
        }
    }
    ExtendedArithmeticScope(const ExtendedArithmeticScope&) = delete;
    ExtendedArithmeticScope& operator=(const ExtendedArithmeticScope&) = delete;

    // Keeps the arithmetic on `value` inside the scope: an argument passed through Pin after
    // the scope begins is computed on after the word is set, a result passed through it before
    // the scope ends is computed before the word is restored. Setting the word orders memory
    // (text read and digits written after it), not values held in registers. Where the scope
    // set nothing there is no order to keep, and the value stays where the compiler has it.
    void Pin(double& value) const {
        if (Changes()) [[unlikely]] {
            __asm__ volatile("" : "+m"(value));
        }
    }
    void Pin(NativeExtended& value) const {
        if (Changes()) [[unlikely]] {
            long double raw = value.Value();
            __asm__ volatile("" : "+t"(raw));
            value = NativeExtended(raw);
        }
    }

private:
    // 64-bit precision, rounding to nearest, every exception masked.
    static constexpr std::uint16_t kExtendedRounding = 0x037F;

    bool Changes() const { return saved_ != kExtendedRounding; }

    [[gnu::noinline]] void Restore() const {
        std::uint16_t flags = 0;
        __asm__ volatile("fnstsw %0" : "=am"(flags) : : "memory");
        // Bits 0-5 of both words: the flags, and in the control word their masks.
        if ((flags & ~saved_ & 0x3Fu) != 0) {
            __asm__ volatile("fnclex" : : : "memory");
        }
        __asm__ volatile("fldcw %0" : : "m"(saved_) : "memory");
    }

    std::uint16_t saved_ = 0;
};
#else
using ExtendedValue = Extended;

inline Extended ToExtendedValue(Extended value) {
    return value;
}
inline Extended ToExtended(Extended value) {
    return value;
}

// Extended rounds the same way whatever the processor is set to: nothing to set.
class ExtendedArithmeticScope {
public:
    ExtendedArithmeticScope() {}
    ~ExtendedArithmeticScope() {} // user-provided: a scope is never an unused variable

    void Pin(double&) const {}
    void Pin(Extended&) const {}
    ExtendedArithmeticScope(const ExtendedArithmeticScope&) = delete;
    ExtendedArithmeticScope& operator=(const ExtendedArithmeticScope&) = delete;
};

#endif

} // namespace conversion
