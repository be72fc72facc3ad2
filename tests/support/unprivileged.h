// Runs part of a test as an unprivileged user. Permission bits do not stop
// the superuser, and CI runs the tests as root: there the part runs in a
// child process that has become nobody (uid and gid 65534, no supplementary
// groups), as `setpriv --reuid=65534 --regid=65534 --clear-groups` does.
// Run by anyone else, the child keeps its user, who is unprivileged already.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

namespace velmora::testing {

inline constexpr uid_t kNobody = 65534;

// Hands a file or folder to the user the unprivileged part runs as.
inline void GiveToUnprivileged(const std::filesystem::path& path) {
    if (::geteuid() == 0 && ::chown(path.c_str(), kNobody, kNobody) != 0)
        throw std::runtime_error("cannot hand " + path.string() + " over");
}

// Runs `part` in a child process as an unprivileged user and returns what it
// returned: an observation for the test to compare, or a failure that the
// child met ("child: ...").
inline std::string RunUnprivileged(const std::function<std::string()>& part) {
    int channel[2];
    if (::pipe(channel) != 0) return "child: no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "child: no fork";
    if (child == 0) {
        ::close(channel[0]);
        std::string report;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                                 ::setresuid(kNobody, kNobody, kNobody) != 0)) {
            report = "child: cannot become nobody";
        } else {
            try {
                report = part();
            } catch (const std::exception& error) {
                report = std::string("child: ") + error.what();
            }
        }
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t count = ::write(channel[1], report.data() + done, report.size() - done);
            if (count <= 0) break;
            done += static_cast<std::size_t>(count);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[512];
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, count);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "child: ended by signal " + std::to_string(WTERMSIG(status));
    return report;
}

}  // namespace velmora::testing
