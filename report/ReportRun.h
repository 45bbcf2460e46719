#pragma once
// One run of kolt-report: the command line, the reading of every
// examination under the folder, the tables and the HTML page written to the
// output folder, and what is said on the console. main() only calls Main().

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace kolt::report {

class ReportRun {
public:
    // 0 done (damaged files are reported, not fatal), 1 the folder cannot be
    // read or the output cannot be written, 2 a usage error.
    static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // The same run without a command line, for a program that made the
    // folder itself: shownFolder is what the page says was read.
    struct Request {
        std::filesystem::path folder;
        std::filesystem::path output;
        std::string shownFolder;
    };
    static int Produce(const Request& request, std::ostream& out, std::ostream& err);
};

}  // namespace kolt::report
