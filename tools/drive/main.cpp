#include "app/command_line.h"
#include "drive/driver.h"

#include <csignal>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false); // Every reply is flushed, and a long line is read in large pieces.
    // A reader that has gone makes the next reply fail, rather than end the driver before it closes the game.
    std::signal(SIGPIPE, SIG_IGN);
    std::string dataFolder;
    game::Session::Options options{.now = static_cast<double>(std::time(nullptr))};

    game::CommandLine commandLine("cometide-drive", "Plays Cometide without a window, by commands on standard input.");
    commandLine.addDataFolder(dataFolder, "Where saves are kept", true);
    commandLine.addWholeNumber("--seed", options.seed, "The same seed and the same commands give the same game");
    commandLine.addMoment("--now", options.now, 1e11, "The time at frame 0, in Unix seconds");

    return commandLine.run(argc, argv, [&] {
        // Checked before any file is opened, since the first would be given the number of the output, and the
        // replies would go into it.
        if (::fcntl(STDOUT_FILENO, F_GETFD) < 0) throw std::runtime_error("standard output is closed");
        options.platform = commandLine.device();
        const platform::FolderLock lock(dataFolder);
        platform::DiskStorage storage(lock);
        game::Session session(storage, options);
        game::Driver driver(session);
        std::exception_ptr failure;
        try {
            driver.serve(std::cin, std::cout);
        } catch (...) {
            failure = std::current_exception();
        }
        session.app().shutDown();
        if (failure) std::rethrow_exception(failure);
    });
}
