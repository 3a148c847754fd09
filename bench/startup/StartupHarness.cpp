// Measures how long window programs take to start on an X display: from starting the process
// until its top-level window is mapped and its first picture has been drawn into it (the X
// DAMAGE extension reports the drawing), then closes the window the way a window manager does
// (WM_DELETE_WINDOW) and waits for the process to end. The programs run in turns, so that a
// drift of the machine touches all of them alike.
//
// usage: quindrel-startup-harness [--runs N] [--warmup N] [--samples] NAME=PROGRAM...
// The last program is the one measured; it is compared with each of the others (yardsticks).

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; runOnce passes it on, so each measured program
// gets the harness's own environment, DISPLAY included.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// Counted from the moment before the process is spawned, whereas exitTimeout below counts from the
// moment its window was found painted.
constexpr auto startTimeout = std::chrono::seconds(30);
constexpr auto exitTimeout = std::chrono::seconds(10);
constexpr const char* usageText =
    "usage: quindrel-startup-harness [--runs N] [--warmup N] [--samples] NAME=PROGRAM...\n";

// The two halves of a NAME=PROGRAM argument: name labels the output and the error messages, path
// is what gets started.
struct Program {
    std::string name;
    std::string path;
};

struct Sample {
    double startMs = 0; // process start until its window is mapped and painted
    double runMs = 0;   // process start until the process has ended after the close request
    double cpuMs = 0;   // processor time the process used, user and system
    long peakKb = 0;    // the process's peak resident set size
};

// The result keeps its fraction: 1,500 microseconds give 1.5.
double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Owns the one X connection that serves all runs. The constructor selects creation events on the
// root window, so it must run before the first program starts; a window created earlier would
// never be watched.
class XDisplay {
public:
    XDisplay() {
        connection_ = xcb_connect(nullptr, nullptr);
        // xcb_connect returns a connection object even when it fails, so the error has to be asked
        // for instead of testing for null.
        if (xcb_connection_has_error(connection_))
            fail("cannot open the X display");
        // The root of the first screen; only top-level windows created under this root are seen.
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        // This reply belongs to xcb's cache for the connection and must not be freed, unlike the
        // replies below.
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || !damage->present)
            fail("the X server has no DAMAGE extension");
        // The server assigns extension event numbers at run time, so the event type is the
        // extension's base plus the offset of the notify event.
        damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // DAMAGE requires a client to announce its version before it sends other requests of the
        // extension. The answer itself is not used, only waited for and freed.
        auto version = xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr);
        std::free(version);
        netWmPid_ = atom("_NET_WM_PID");
        wmProtocols_ = atom("WM_PROTOCOLS");
        wmDeleteWindow_ = atom("WM_DELETE_WINDOW");
        // Makes the server report every window created directly under the root, whichever client
        // creates it.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~XDisplay() { xcb_disconnect(connection_); }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Waits until a window of process pid is viewable and has been drawn into; returns it.
    std::optional<xcb_window_t> waitForPaintedWindow(pid_t pid, Clock::time_point deadline) {
        // Maps each new top-level window to its damage object. The owner is not checked yet,
        // because a program can set the pid property only after creating the window.
        std::map<xcb_window_t, xcb_damage_damage_t> watched;
        std::optional<xcb_window_t> painted;
        while (!painted && Clock::now() < deadline) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
                xcb_poll_for_event(connection_), &std::free);
            if (!event) {
                if (xcb_connection_has_error(connection_))
                    fail("lost the X display");
                // Sleeps until the server sends something, but 10 ms at most, so that the deadline
                // is checked even on a silent display.
                pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
                poll(&fd, 1, 10);
                continue;
            }
            // The top bit marks events sent by another client with SendEvent; without the mask
            // they would not match their type. Errors arrive here with type 0 and fall through
            // both branches.
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
                if (created->parent == root_ && !watched.contains(created->window)) {
                    const xcb_damage_damage_t damage = xcb_generate_id(connection_);
                    // NON_EMPTY reports when the damaged region stops being empty, not each
                    // drawing request. The flush below matters: polling sends nothing, so the
                    // request could otherwise stay in the output buffer.
                    xcb_damage_create(connection_, damage, created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(connection_);
                    watched.emplace(created->window, damage);
                }
            } else if (type == damageNotify_) {
                const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
                // The map lookup comes first because it is free, while the other two tests each
                // cost a round trip to the server. The pid test rules out windows of other clients
                // that appear during the run.
                if (watched.contains(damaged->drawable) && isViewable(damaged->drawable) &&
                    processOf(damaged->drawable) == pid)
                    painted = damaged->drawable;
            }
        }
        // A window that is already gone took its damage object with it; the error this then causes
        // is dropped by drainEvents before the next run.
        for (const auto& [window, damage] : watched)
            xcb_damage_destroy(connection_, damage);
        xcb_flush(connection_);
        return painted;
    }

    // Asks the program to close the window itself, so its normal shutdown is part of the measured
    // time. A program that does not react runs into exitTimeout in runOnce.
    void requestClose(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = wmProtocols_;
        message.data.data32[0] = wmDeleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the server delivers the message to the client that created the
        // window.
        xcb_send_event(connection_, false, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    // Drops the events left over from the last run (errors for destroyed windows, ...).
    void drainEvents() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    // Ends the whole harness with status 1, so no figures are printed from an incomplete series;
    // wrong usage returns 2 from main instead.
    [[noreturn]] static void fail(const char* what) {
        std::fprintf(stderr, "quindrel-startup-harness: %s\n", what);
        std::exit(1);
    }

private:
    xcb_atom_t atom(const char* name) {
        auto reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
        if (reply == nullptr)
            fail("cannot intern an atom");
        const xcb_atom_t result = reply->atom;
        std::free(reply);
        return result;
    }

    bool isViewable(xcb_window_t window) {
        auto reply = xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr);
        // A window destroyed in the meantime yields a null reply and counts as not viewable.
        const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return viewable;
    }

    // Reads the pid that the window's client has stored on it. The result is 0 when the property
    // is absent or not a single 32-bit value, which matches no spawned process.
    pid_t processOf(xcb_window_t window) {
        auto reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = 0;
        if (reply != nullptr && xcb_get_property_value_length(reply) == 4)
            pid = static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(reply)));
        std::free(reply);
        return pid;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    uint8_t damageNotify_ = 0;
    xcb_atom_t netWmPid_ = 0;
    xcb_atom_t wmProtocols_ = 0;
    xcb_atom_t wmDeleteWindow_ = 0;
};

// Reaps the child and returns its resource usage, or nothing once the deadline has passed; the
// caller must then kill and reap it. The child is checked before the clock, so one that has just
// ended still counts at the deadline.
std::optional<rusage> waitForExit(pid_t pid, Clock::time_point deadline) {
    for (;;) {
        int status = 0;
        rusage usage{};
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            return usage;
        if (Clock::now() >= deadline)
            return std::nullopt;
        // This pause limits how late an exit is noticed, and so the precision of runMs.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

Sample runOnce(XDisplay& display, const Program& program) {
    display.drainEvents();
    char* argv[] = {const_cast<char*>(program.path.c_str()), nullptr};
    // Taken before the spawn, so creating the process is part of both measured times.
    const Clock::time_point started = Clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the program has to be given as a path.
    if (posix_spawn(&pid, program.path.c_str(), nullptr, nullptr, argv, environ) != 0)
        XDisplay::fail(("cannot start " + program.path).c_str());
    const std::optional<xcb_window_t> window =
        display.waitForPaintedWindow(pid, started + startTimeout);
    const Clock::time_point painted = Clock::now();
    if (!window) {
        // The child is killed and reaped first because fail does not return and would leave it
        // running.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        XDisplay::fail((program.name + ": no painted window appeared").c_str());
    }
    display.requestClose(*window);
    const std::optional<rusage> usage = waitForExit(pid, painted + exitTimeout);
    const Clock::time_point ended = Clock::now();
    if (!usage) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        XDisplay::fail((program.name + ": did not end after its window was closed").c_str());
    }
    // Seconds and microseconds to milliseconds: 1 s and 250,000 µs give 1250.0.
    const auto cpu = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return {millisecondsBetween(started, painted), millisecondsBetween(started, ended),
            cpu(usage->ru_utime) + cpu(usage->ru_stime), usage->ru_maxrss};
}

// Takes a copy because it sorts. The list must not be empty, which main ensures by demanding at
// least one run. For 20 values it averages those at indexes 9 and 10; with long values the half is
// cut off, so 101 and 104 give 102.
template <typename T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Medians over one program's runs, except for the fastest and slowest start.
struct Summary {
    double startMs;
    double startMinMs;
    double startMaxMs;
    double runMs;
    double cpuMs;
    long peakKb;
};

Summary summarise(const std::vector<Sample>& samples) {
    std::vector<double> start;
    std::vector<double> run;
    std::vector<double> cpu;
    std::vector<long> peak;
    for (const Sample& sample : samples) {
        start.push_back(sample.startMs);
        run.push_back(sample.runMs);
        cpu.push_back(sample.cpuMs);
        peak.push_back(sample.peakKb);
    }
    return {median(start),
            *std::min_element(start.begin(), start.end()),
            *std::max_element(start.begin(), start.end()),
            median(run),
            median(cpu),
            median(peak)};
}

int parseCount(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Rejects an empty text, trailing characters as in "20x", and values outside 0 to 10000, which
    // also keeps the cast to int lossless. Zero passes here; main refuses it for the runs but
    // allows it for the warm-up.
    if (end == text || *end != '\0' || value < 0 || value > 10000)
        XDisplay::fail("--runs and --warmup take a count");
    return static_cast<int>(value);
}

} // namespace

int main(int argc, char** argv) {
    int runs = 20;
    int warmup = 2;
    bool showSamples = false;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--samples") {
            showSamples = true;
        } else if ((arg == "--runs" || arg == "--warmup") && i + 1 < argc) {
            (arg == "--runs" ? runs : warmup) = parseCount(argv[++i]);
        } else if (const auto equals = arg.find('='); equals != std::string::npos && equals > 0) {
            // Splits at the first equals sign, so the path may contain more of them: "a=/x/b=c"
            // gives the name "a" and the path "/x/b=c".
            programs.push_back({arg.substr(0, equals), arg.substr(equals + 1)});
        } else {
            std::fputs(usageText, stderr);
            return 2;
        }
    }
    if (programs.size() < 2 || runs < 1) {
        std::fputs(usageText, stderr);
        return 2;
    }

    XDisplay display;
    // These samples are thrown away; the rounds let the system load the programs' files into its
    // cache before anything counts.
    for (int round = 0; round < warmup; ++round)
        for (const Program& program : programs)
            runOnce(display, program);
    // Indexed like programs: samples[p] holds the runs of programs[p], one from each round.
    std::vector<std::vector<Sample>> samples(programs.size());
    for (int round = 0; round < runs; ++round)
        for (std::size_t p = 0; p < programs.size(); ++p)
            samples[p].push_back(runOnce(display, programs[p]));

    if (showSamples) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            std::printf("%s start ms:", programs[p].name.c_str());
            for (const Sample& sample : samples[p])
                std::printf(" %.1f", sample.startMs);
            std::printf("\n");
        }
    }
    std::printf("%d runs each after %d warm-up runs; medians\n", runs, warmup);
    std::printf("%-10s %9s %8s %8s %11s %8s %10s\n", "program", "start ms", "min ms", "max ms",
                "start+close", "CPU ms", "peak KiB");
    std::vector<Summary> summaries;
    for (std::size_t p = 0; p < programs.size(); ++p) {
        // The reference is valid only until the next emplace_back, which may move the elements.
        const Summary& s = summaries.emplace_back(summarise(samples[p]));
        std::printf("%-10s %9.1f %8.1f %8.1f %11.1f %8.1f %10ld\n", programs[p].name.c_str(),
                    s.startMs, s.startMinMs, s.startMaxMs, s.runMs, s.cpuMs, s.peakKb);
    }
    // The last program measured against each of the others.
    const Summary& last = summaries.back();
    // Stops before the last program. Factors above 1 mean that it needs more than the yardstick:
    // medians of 120 ms and 100 ms print 1.200x. Memory is a signed difference, 2048 KiB printing
    // as +2.00 MiB.
    for (std::size_t p = 0; p + 1 < programs.size(); ++p) {
        const Summary& base = summaries[p];
        std::printf("%s / %s: start %.3fx (min %.3fx), CPU %.3fx, peak RSS %+.2f MiB\n",
                    programs.back().name.c_str(), programs[p].name.c_str(),
                    last.startMs / base.startMs, last.startMinMs / base.startMinMs,
                    last.cpuMs / base.cpuMs,
                    static_cast<double>(last.peakKb - base.peakKb) / 1024.0);
    }
    return 0;
}
