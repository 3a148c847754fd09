#include "batch/BatchConversion.h"

#include "messages/ErrorMessage.h"

#include <cstddef>
#include <new>
#include <string>
#include <string_view>

namespace batch {

namespace {

LinesOutcome ConvertEachLine(conversion::Direction direction, char separator, LineInput& input,
                             BufferedOutput& output) {
    bool allConverted = true;
    std::string message; // reused: no allocation per line once it is large enough
    std::string_view line;
    LineInput::Result read = LineInput::Result::Line;
    while ((read = input.Next(line)) == LineInput::Result::Line) {
        // The converted text goes straight into the output's buffer, with room for its "\n".
        char* room = output.Room(conversion::kConvertedTextRoom + 1);
        if (room == nullptr) {
            return LinesOutcome::OutputFailed;
        }
        if (line.empty()) {
            output.Write("\n");
        } else if (char* end = conversion::WriteConvertedText(
                       direction, line, separator,
                       conversion::ConvertedTextRoom(room, conversion::kConvertedTextRoom))) {
            *end++ = '\n';
            output.Commit(static_cast<std::size_t>(end - room));
        } else {
            conversion::ConvertText(direction, line, separator, message);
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
    const bool flushed = output.Flush();
    if (read == LineInput::Result::Failed) {
        return LinesOutcome::InputFailed;
    }
    if (read == LineInput::Result::TooLong) {
        return LinesOutcome::LineTooLong;
    }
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
