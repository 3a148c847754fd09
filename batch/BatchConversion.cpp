/*
 * Turns temperature texts into converted texts and reports how each went as a value instead of an
 * exception. One core routine parses, narrows, applies the formula and writes the number; the
 * string version wraps it and adds the failure's message. The line loop runs the core straight
 * into the output's buffer and turns to the string version only for a line that failed. Running
 * out of memory ends the loop with an outcome of its own.
 */
#include "batch/BatchConversion.h"

#include "conversion/ConversionErrors.h"
#include "conversion/NarrowToDouble.h"
#include "messages/ErrorMessage.h"

#include <array>

#include <cstddef>
#include <new>
#include <string>
#include <string_view>

namespace batch {

// Sets end, and fills out, only when it returns Converted; after any other outcome the caller must
// not use either.
TextOutcome WriteConvertedText(conversion::Direction direction, std::string_view text,
                               char separator, conversion::NumberTextRoom out, char*& end) {
    conversion::ExtendedValue parsed;
    if (!conversion::TryNumberFromText(text, separator, parsed)) {
        return TextOutcome::NotANumber;
    }
    double value = 0;
    if (!conversion::TryNarrowToDouble(parsed, value)) {
        return TextOutcome::Overflow;
    }
    conversion::ExtendedStatus status;
    const double converted = direction == conversion::Direction::CelsiusToFahrenheit
                                 ? conversion::CelsiusToFahrenheit(value, status)
                                 : conversion::FahrenheitToCelsius(value, status);
    // A value that fits a double can still leave the range here: 1e308 Celsius would be about
    // 1.8e308 Fahrenheit, just past the largest double of about 1.798e308.
    if (status.overflow) {
        return TextOutcome::Overflow;
    }
    end = conversion::WriteNumberText(conversion::ExtendedValue::FromDouble(converted), separator,
                                      out);
    return TextOutcome::Converted;
}

TextOutcome ConvertText(conversion::Direction direction, std::string_view text, char separator,
                        std::string& result) {
    result.clear();
    std::array<char, conversion::kNumberTextRoom> room;
    char* end = nullptr;
    const TextOutcome outcome = WriteConvertedText(direction, text, separator, room, end);
    switch (outcome) {
    case TextOutcome::Converted:
        // The length comes from end, so the number's text needs no terminating zero.
        result.append(room.data(), static_cast<std::size_t>(end - room.data()));
        break;
    case TextOutcome::NotANumber:
        conversion::AppendNotANumberMessage(text, result);
        break;
    case TextOutcome::Overflow:
        result = conversion::kOverflowMessage;
        break;
    }
    return outcome;
}

namespace {

LinesOutcome ConvertEachLine(conversion::Direction direction, char separator, LineInput& input,
                             BufferedOutput& output) {
    bool allConverted = true;
    std::string message; // reused: no allocation per line once it is large enough
    std::string_view line;
    LineInput::Result read = LineInput::Result::Line;
    // The last result stays in read after the loop, where it tells why the input stopped.
    while ((read = input.Next(line)) == LineInput::Result::Line) {
        // The converted text goes straight into the output's buffer, with room for its "\n".
        char* room = output.Room(conversion::kNumberTextRoom + 1);
        if (room == nullptr) {
            return LinesOutcome::OutputFailed;
        }
        char* end = nullptr;
        if (line.empty()) {
            output.Write("\n");
        } else if (WriteConvertedText(direction, line, separator,
                                      conversion::NumberTextRoom(room, conversion::kNumberTextRoom),
                                      end) == TextOutcome::Converted) {
            *end++ = '\n';
            // The count includes the newline just added: a text of 3 characters commits 4 bytes.
            output.Commit(static_cast<std::size_t>(end - room));
        } else {
            // Nothing was committed for this line, so the writes below start again at the same
            // place in the buffer. The line is converted a second time to get its message, which
            // keeps the strings out of the path of lines that convert.
            ConvertText(direction, line, separator, message);
            allConverted = false;
            output.Write("error: ");
            output.Write(message);
            output.Write(messages::ClosingFullStop(message));
            output.Write("\n");
        }
        if (output.Failed()) {
            return LinesOutcome::OutputFailed;
        }
    }
    // Flushed before the result is looked at, so the lines before a read failure still go out. A
    // read failure is then reported ahead of a failed flush.
    const bool flushed = output.Flush();
    if (read == LineInput::Result::Failed) {
        return LinesOutcome::InputFailed;
    }
    if (read == LineInput::Result::TooLong) {
        return LinesOutcome::LineTooLong;
    }
    // Stopped means the callback run before waiting returned false; the caller's callback flushes
    // this output, so that is a write failure.
    if (read == LineInput::Result::Stopped || !flushed) {
        return LinesOutcome::OutputFailed;
    }
    return allConverted ? LinesOutcome::AllConverted : LinesOutcome::SomeNotConverted;
}

} // namespace

LinesOutcome ConvertLines(conversion::Direction direction, char separator, LineInput& input,
                          BufferedOutput& output) {
    try {
        return ConvertEachLine(direction, separator, input, output);
    } catch (const std::bad_alloc&) {
        // No memory for the error line of a line (it quotes the line). The lines converted
        // before it are not lost: they are written out, as on any other failure.
        output.Flush();
        return LinesOutcome::OutOfMemory;
    }
}

} // namespace batch
