#pragma once

namespace forms {

// The hint delays of the application, in milliseconds, as the hint component sets them. No
// hint is timed until it does.
class HintTiming {
public:
    int Pause() const { return pause_; }
    int ShortPause() const { return shortPause_; }
    int HidePause() const { return hidePause_; }
    void SetPause(int ms) { pause_ = ms; }
    void SetShortPause(int ms) { shortPause_ = ms; }
    void SetHidePause(int ms) { hidePause_ = ms; }

private:
    int pause_ = 0;
    int shortPause_ = 0;
    int hidePause_ = 0;
};

} // namespace forms
