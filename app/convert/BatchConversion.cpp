/*
 * Takes lines from the input until it gives no more, converts each into one reused string and
 * writes one output line per input line; how the loop ended then decides the outcome.
 */
#include "BatchConversion.h"

#include "messages/ErrorMessage.h"

#include <string>
#include <string_view>

namespace batch {

LinesOutcome ConvertLines(conversion::Direction direction, char separator, LineInput& input,
                          BufferedOutput& output) {
    using conversion::Outcome;
    bool allConverted = true;
    std::string result; // reused: no allocation per line once it is large enough
    std::string_view line;
    LineInput::Result read = LineInput::Result::Line;
    while ((read = input.Next(line)) == LineInput::Result::Line) {
        if (line.empty()) {
            output.Write("\n");
        } else if (conversion::ConvertText(direction, line, separator, result) ==
                   Outcome::Converted) {
            result += '\n';
            output.Write(result);
        } else {
            allConverted = false;
            output.Write("error: ");
            // When the conversion fails, result holds the error text instead of a converted
            // number.
            output.Write(result);
            output.Write(messages::ClosingFullStop(result));
            output.Write("\n");
        }
        if (output.Failed()) {
            return LinesOutcome::OutputFailed;
        }
    }
    // Comes before the outcome is chosen, so lines converted before a failed read are still
    // written out.
    const bool flushed = output.Flush();
    if (read == LineInput::Result::Failed) {
        return LinesOutcome::InputFailed;
    }
    // Stopped means the input's beforeWaiting callback returned false, which counts here as failed
    // output.
    if (read == LineInput::Result::Stopped || !flushed) {
        return LinesOutcome::OutputFailed;
    }
    return allConverted ? LinesOutcome::AllConverted : LinesOutcome::SomeNotConverted;
}

} // namespace batch
