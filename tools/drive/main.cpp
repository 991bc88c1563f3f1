#include "app/command_line.h"
#include "drive/driver.h"

#include <ctime>

int main(int argc, char** argv) {
    std::string dataFolder;
    game::Session::Options options{.now = static_cast<double>(std::time(nullptr))};

    game::CommandLine commandLine("cometide-drive", "Plays Cometide without a window, by commands on standard input.");
    commandLine.addDataFolder(dataFolder, "Where saves are kept", true);
    commandLine.addWholeNumber("--seed", options.seed, "The same seed and the same commands give the same game");
    commandLine.addMoment("--now", options.now, 1e11, "The time at frame 0, in Unix seconds");

    return commandLine.run(argc, argv, [&] {
        options.platform = commandLine.device();
        const platform::FolderLock lock(dataFolder);
        platform::DiskStorage storage(lock);
        game::Session session(storage, options);
        game::Driver driver(session);
        for (std::string line; std::getline(std::cin, line);) std::cout << driver.reply(line) << std::endl;
        session.app().shutDown();
    });
}
