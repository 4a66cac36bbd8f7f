// Runs a piece of work in a child process with a time bound, so that a crash or a hang of the
// work fails one table row instead of the whole test program.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace korvelin::test {

// What the work reported, or how it ended when it could not report.
struct Outcome {
    bool timedOut = false;
    int signal = 0;  // the signal that ended the child, 0 when it exited
    int code = -1;
    std::string out;
    std::string err;
};

struct WorkResult {
    int code = 0;
    std::string out;
    std::string err;
};

namespace bounded_detail {

inline void writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

inline std::string framed(const std::string& text)
{
    const std::uint64_t n = text.size();
    return std::string(reinterpret_cast<const char*>(&n), sizeof n) + text;
}

inline bool unframe(const std::string& bytes, std::size_t& at, std::string& text)
{
    std::uint64_t n = 0;
    if (bytes.size() < at + sizeof n)
        return false;
    std::memcpy(&n, bytes.data() + at, sizeof n);
    at += sizeof n;
    if (bytes.size() - at < n)
        return false;
    text = bytes.substr(at, n);
    at += n;
    return true;
}

}  // namespace bounded_detail

// Runs `work` in a forked child, killed after `limit`. A `fileSizeLimit` above 0 caps the size of
// every file the child writes (RLIMIT_FSIZE, with SIGXFSZ ignored so that writes fail with EFBIG).
inline Outcome runBounded(const std::function<WorkResult()>& work, std::chrono::seconds limit,
                          long long fileSizeLimit = 0)
{
    using namespace bounded_detail;
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (fileSizeLimit > 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit cap{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &cap);
        }
        const WorkResult r = work();
        writeAll(channel[1], framed(std::to_string(r.code)) + framed(r.out) + framed(r.err));
        ::close(channel[1]);
        ::_exit(0);
    }
    ::close(channel[1]);
    Outcome outcome;
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.timedOut = true;
            break;
        }
        pollfd wait{channel[0], POLLIN, 0};
        if (::poll(&wait, 1, int(left.count())) <= 0)
            continue;
        char buffer[65536];
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        bytes.append(buffer, std::size_t(n));
    }
    ::close(channel[0]);
    if (outcome.timedOut)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && !outcome.timedOut)
        outcome.signal = WTERMSIG(status);
    std::size_t at = 0;
    std::string code;
    if (unframe(bytes, at, code) && unframe(bytes, at, outcome.out) && unframe(bytes, at, outcome.err))
        outcome.code = std::stoi(code);
    return outcome;
}

}  // namespace korvelin::test
