/*
 * Turns the program's arguments into one command and runs it. The Add functions describe options
 * to CLI11 and bind them to a RunOptions or to a small request struct; the validators refuse bad
 * text during parsing with a message that names the rule. Run builds the whole tree of commands,
 * parses once, and then tries the parsed commands in turn, with the game itself as the last
 * resort. The order matters: the save commands need no game content, so they go before the folders
 * are looked up, and the rest go after.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Implementation.h"
#include "cli/ContentFolders.h"
#include "cli/GameFacts.h"
#include "cli/GameRun.h"
#include "cli/LevelForgeCommand.h"
#include "cli/LevelMap.h"
#include "cli/LevelsCommand.h"
#include "cli/ProcessLevelProver.h"
#include "cli/RenderBench.h"
#include "cli/RunOptions.h"
#include "cli/SaveCommand.h"
#include "content/levels/generator/LevelGenerator.h"
#include "engine/Log.h"

namespace {

// The exit code both for arguments that do not parse and for game content that cannot be found.
constexpr int BadUsage = 2;

/// Accepts a number above zero; the message names the rule, not the type's range.
CLI::Validator AboveZero() {
    // CLI11 takes an empty string from a validator as a pass and any other text as the error. The
    // test is written as !(value > 0) so that "nan", which compares false with everything, is
    // refused too.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0;
            if (!CLI::detail::lexical_cast(text, value) || !(value > 0)) return "must be above 0, got " + text;
            return {};
        },
        // No description: the help names the value ("--level N") and says the rule in words.
        "");
}

/// Accepts a whole number from `least` to `most`, written in plain digits; the message names the range.
/// NOTE: the option's own conversion takes a number past its type's range as the largest one, so the
/// range is checked here, on the text, first.
CLI::Validator WholeNumber(long long least, long long most) {
    return CLI::Validator(
        [least, most](std::string& text) -> std::string {
            // from_chars takes no leading space or plus sign, reports a number too large for the
            // type as an error, and stops at the first character that does not belong. So "12abc"
            // and "1e3" fail because stop is short of the end, and an empty text fails as no
            // number at all.
            long long value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error != std::errc() || stop != end || value < least || value > most)
                return "must be a whole number from " + std::to_string(least) + " to " + std::to_string(most) +
                       ", got " + text;
            return {};
        },
        "");
}

/// Accepts a number above zero and at most `most`; "inf" and "nan" are no such number.
CLI::Validator SecondsUpTo(double most) {
    return CLI::Validator(
        [most](std::string& text) -> std::string {
            double value = 0;
            // lexical_cast can read "inf" and "nan" as doubles, so finiteness is tested apart from
            // the range. Fractions pass, as in "0.5"; the limit is cast only to print it without
            // decimals.
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || !(value > 0) || value > most)
                return "must be a number of seconds above 0 and at most " +
                       std::to_string(static_cast<long long>(most)) + ", got " + text;
            return {};
        },
        "");
}

/// One side of "WxH": plain digits within the window's limits.
bool ReadSide(std::string_view text, int& side) {
    // The stop must be the end of the text, so "1280px" is refused, and so are an empty side and a
    // number too large for an int.
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    return error == std::errc() && stop == text.data() + text.size() && side >= RunOptions::SmallestWindowSide &&
           side <= RunOptions::LargestWindowSide;
}

/// Reads "WxH" into the window size.
CLI::Option* AddWindowSize(CLI::App& app, RunOptions& options) {
    // The lambda runs during parsing and keeps a reference to options, which must therefore
    // outlive the parse. The option is returned so that each caller can set its type name for the
    // help.
    return app.add_option_function<std::string>(
        "--window-size",
        [&options](const std::string& text) {
            // "1280x720" splits at index 4 into "1280" and "720". With "1x2x3" the second part is
            // "2x3", where ReadSide stops at the x and refuses it. The sides go into locals first,
            // so options is changed only when both are good.
            const std::size_t x = text.find_first_of("xX");
            int w = 0, h = 0;
            if (x == std::string::npos || !ReadSide(std::string_view(text).substr(0, x), w) ||
                !ReadSide(std::string_view(text).substr(x + 1), h))
                throw CLI::ValidationError(
                    "--window-size", "must be WIDTHxHEIGHT, each " + std::to_string(RunOptions::SmallestWindowSide) +
                                         " to " + std::to_string(RunOptions::LargestWindowSide) + ", got " + text);
            options.windowWidth = w;
            options.windowHeight = h;
        },
        "Size of the window and of screenshots in pixels, WIDTHxHEIGHT (default 1280x720)");
}

// Bound to the same field for the main command and several subcommands. CLI11 writes the field
// only where the option is given, so unused bindings leave it alone.
CLI::Option* AddResources(CLI::App& app, RunOptions& options) {
    return app
        .add_option("--resources", options.resources,
                    "Folder of the game's resources (default: resources/ next to the executable, else the installed "
                    "share/pixelhaul/resources)")
        ->type_name("DIR");
}

CLI::Option* AddDataDir(CLI::App& app, RunOptions& options, const std::string& description) {
    return app.add_option("--data-dir", options.dataDir, description)->type_name("DIR");
}

// The options that others refer to are kept as pointers and must be added before them: needs() and
// excludes() take an option that already exists.
void AddRunOptions(CLI::App& app, RunOptions& options) {
    app.add_flag("--headless", options.headless, "Run without a window (fixed frame time, no sound device)");
    CLI::Option* autoplay = app.add_flag("--autoplay", options.autoplay, "Let the bot steer");
    app.add_option("--level", options.level, "Start at level N; after a win the campaign goes on from there")
        ->type_name("N")
        ->check(AboveZero());
    CLI::Option* levelFile =
        app.add_option("--level-file", options.levelFile,
                       "Check the level file FILE as 'levels check' does, then play it where it stands (as --level N, "
                       "else 1)")
            ->type_name("FILE");
    // needs() makes the parse fail when --watch is given without --level-file, so the run code is
    // not reached with that mix.
    app.add_flag("--watch", options.watch,
                 "With --level-file in a window: play the file again each time it is saved; while it has problems "
                 "the last good level plays on with the problems on the screen")
        ->needs(levelFile);
    AddDataDir(app, options,
               "Folder for the save file, preferences and logs of this run (default: the XDG data folder for a "
               "window run you play, a fresh temporary folder for any other)");
    AddResources(app, options);
    app.add_option("--frames", options.frames, "Stop after N frames")
        ->type_name("N")
        ->check(WholeNumber(1, RunOptions::MostFrames));
    app.add_option("--max-seconds", options.maxSeconds,
                   "Stop after S seconds of game time (headless default: 600 frames, or 600 s with the bot)")
        ->type_name("S")
        ->check(SecondsUpTo(RunOptions::MostSeconds));
    // The conditions form a chain: --rounds needs --campaign, which needs --autoplay. "--campaign
    // --rounds 2" alone is therefore refused. A level file is excluded, since it would stand in
    // for a level of the campaign.
    CLI::Option* campaign =
        app.add_flag("--campaign", options.campaign,
                     "With --autoplay: play the campaign headless in one process, through the level flow (each level "
                     "as --frames and --max-seconds allow)")
            ->needs(autoplay)
            ->excludes(levelFile);
    app.add_option("--rounds", options.rounds, "With --campaign: play every shipped level N times over (default 1)")
        ->type_name("N")
        ->check(WholeNumber(1, RunOptions::MostRounds))
        ->needs(campaign);
    app.add_option("--seed", options.seed, "Random seed")->type_name("N");
    app.add_flag("--verbose", options.verbose,
                 "Print the log's info lines on standard error too (the log file under the data folder has them)");
    app.add_option("--screenshot", options.screenshot,
                   "Render the frames off-screen (no display needed) and write the last one to FILE as a PNG")
        ->type_name("FILE");
    AddWindowSize(app, options)->type_name("WxH");
}

/// The level designer's options of a run: a trace, and pictures through one run.
void AddWorkbenchOptions(CLI::App& app, RunOptions& options) {
    app.add_option("--trace", options.trace,
                   "Write the hero's position, the bot's goal and the game's events to FILE, one JSON line per "
                   "second of game time")
        ->type_name("FILE");
    app.add_option("--screenshot-every", options.screenshotEvery,
                   "With --screenshot DIR: write a picture every N frames of the run into DIR (frame-000060.png ...)")
        ->type_name("N")
        ->check(AboveZero());
}

/// What `levels map` is asked to draw.
struct MapRequest {
    std::string file;
    std::string picture;
};

/// `levels map FILE|--level N --out PICTURE [--autoplay]`.
CLI::App* AddMapCommand(CLI::App& levels, RunOptions& options, MapRequest& request) {
    CLI::App* map = levels.add_subcommand(
        "map", "Draw a level from above: ground, walls, navigation mesh, ids, pads, bridges, enemies' circles");
    // A plain name without dashes makes this a positional argument. It is optional, so
    // request.file stays empty when the level is chosen by --level, whereas --out below is
    // required.
    map->add_option("file", request.file, "Level file (default: the shipped level --level N)")->type_name("FILE");
    map->add_option("--level", options.level, "Shipped level to draw when no file is given (default 1)")
        ->type_name("N")
        ->check(AboveZero());
    map->add_option("--out", request.picture, "Where to write the PNG")->type_name("FILE")->required();
    // Shares the field with the main --autoplay flag, so LevelMap finds the choice in the
    // RunOptions it is given.
    map->add_flag("--autoplay", options.autoplay, "Let the bot play the level and draw its route");
    AddResources(*map, options);
    return map;
}

/// What `levels generate` is asked to make.
struct GenerateRequest {
    int from = 0;
    int count = 0;
    int seed = LevelGenerator::DefaultSeed;
    std::filesystem::path folder = ".";
};

/// `levels generate --from N --count K [--seed S] [--out DIR]`.
CLI::App* AddGenerateCommand(CLI::App& levels, RunOptions& options, GenerateRequest& request) {
    CLI::App* generate = levels.add_subcommand(
        "generate", "Write generated levels that the bot has proven: one line each with its variant, length and time");
    generate->add_option("--from", request.from, "First level number")->type_name("N")->required()->check(AboveZero());
    generate->add_option("--count", request.count, "How many levels")->type_name("K")->required()->check(AboveZero());
    // The upper bound is the largest 32-bit int, in keeping with the int field that receives the
    // seed. Unlike the level number and count, 0 is allowed.
    generate->add_option("--seed", request.seed, "Seed of the levels (default 1, the campaign's)")
        ->type_name("S")
        ->check(CLI::Range(0, 2147483647));
    generate->add_option("--out", request.folder, "Folder to write LevelN.json into (default: this folder)")
        ->type_name("DIR");
    AddResources(*generate, options);
    return generate;
}

/// The options and arguments of a command as it is called: "[--data-dir DIR]", "[FILE...]".
std::string OptionsOf(const CLI::App& command) {
    // Walks the options in the order they were added and leaves out the help flag that CLI11 puts
    // on each command. For "save show" the result is " [--data-dir DIR]", with the leading space
    // that parts it from the description.
    std::string text;
    for (const CLI::Option* option : command.get_options()) {
        if (option == command.get_help_ptr()) continue;
        if (option->get_positional())
            text += " [" + option->get_type_name() + "...]";
        else
            text += " [" + option->get_name() + " " + option->get_type_name() + "]";
    }
    return text;
}

/// One line for each command (the subcommands of save, levels and bench), with what it does and how it
/// is called; it stands at the foot of the help in place of CLI11's list of the first words only.
std::string CommandList(const CLI::App& app) {
    // Given a filter, get_subcommands goes through the declared commands; without one it returns
    // only those parsed, and at this point nothing has been parsed.
    const auto all = [](const CLI::App*) { return true; };
    std::vector<std::pair<std::string, std::string>> lines;
    for (const CLI::App* group : app.get_subcommands(all))
        for (const CLI::App* command : group->get_subcommands(all))
            lines.emplace_back(group->get_name() + " " + command->get_name(),
                               command->get_description() + OptionsOf(*command));
    // The longest name sets the column. "levels generate" has 15 characters, so "save show" with 9
    // is followed by 15 - 9 + 2 = 8 spaces and the descriptions line up.
    std::size_t width = 0;
    for (const auto& [name, description] : lines) width = std::max(width, name.size());
    std::string text = "Commands (pixelhaul COMMAND --help says more):\n";
    for (const auto& [name, description] : lines)
        text += "  " + name + std::string(width - name.size() + 2, ' ') + description + "\n";
    return text;
}

}  // namespace

// Returns 0 after help or version, BadUsage for arguments or content folders that will not do, and
// otherwise whatever the chosen command returns. The options, file lists and requests bound below
// are locals of this function because the parse writes into them by reference.
int CommandLine::Run(int argc, char** argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Pixel Haul: run through the level, pile up pixel cubes, spend them, survive.", "pixelhaul"};
    RunOptions options;
    AddRunOptions(app, options);
    AddWorkbenchOptions(app, options);
    app.set_version_flag("--version", GameFacts::VersionLine(), "Print the version and the commit it was built from");

    // require_subcommand(1) asks for exactly one subcommand, so "pixelhaul save" alone is a parse
    // error and does not fall through to starting the game. The levels and bench groups do the
    // same.
    CLI::App* save = app.add_subcommand("save", "Read or write the encrypted save file")->require_subcommand(1);
    CLI::App* show = save->add_subcommand("show", "Print the decrypted profile JSON");
    CLI::App* write = save->add_subcommand("write", "Write a profile JSON read from standard input as the save file");
    for (CLI::App* command : {show, write})
        AddDataDir(*command, options, "Data folder holding save.dat (default: the XDG data folder)");

    CLI::App* levels = app.add_subcommand("levels", "Work with level files")->require_subcommand(1);
    CLI::App* check = levels->add_subcommand("check", "Check level files: one 'file: field: problem' line each");
    std::vector<std::string> levelFiles;
    // Not required, unlike the files of prove: an empty list has a meaning of its own here, and it
    // also decides below whether the content folders must exist.
    check->add_option("files", levelFiles, "Level files (default: every Level*.json in the resource folder's Levels/)")
        ->type_name("FILE");
    AddResources(*check, options);
    MapRequest mapRequest;
    CLI::App* map = AddMapCommand(*levels, options, mapRequest);
    GenerateRequest generateRequest;
    CLI::App* generate = AddGenerateCommand(*levels, options, generateRequest);
    CLI::App* prove =
        levels->add_subcommand("prove", "Let the bot play level files headless: a result line each, as a run prints");
    std::vector<std::string> proveFiles;
    prove->add_option("files", proveFiles, "Level files (LevelN.json plays as level N, any other name as 1)")
        ->type_name("FILE")
        ->required();
    AddResources(*prove, options);

    CLI::App* bench = app.add_subcommand("bench", "Run a benchmark and print its figures")->require_subcommand(1);
    CLI::App* render = bench->add_subcommand("render", "Frame time and draw calls of a level drawn off-screen");
    // Writes the same level field as the main --level, and --frames below likewise, so RenderBench
    // reads its settings from the common RunOptions.
    render->add_option("--level", options.level, "Level to play (default 1)")->type_name("N")->check(AboveZero());
    render->add_option("--frames", options.frames, "Frames to time (default 600)")
        ->type_name("N")
        ->check(WholeNumber(1, RunOptions::MostFrames));
    AddDataDir(*render, options, "Data folder of the run (default: a fresh temporary folder)");
    AddResources(*render, options);
    AddWindowSize(*render, options)->type_name("WxH");
    // Must come after the last command is added, since the list is built as text now, and before
    // the parse, which is where help is asked for.
    app.footer(CommandList(app));
    // An empty group name hides a subcommand from CLI11's own help list, so the groups are not
    // shown a second time beside the footer.
    for (CLI::App* group : {save, levels, bench}) group->group("");
    try {
        // Help and version requests arrive as exceptions derived from ParseError, so their
        // handlers must stand before the general one. Otherwise asking for help would print an
        // error and return 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        // The text from a validator ends up in what(), so the line names the option and the rule
        // it broke.
        err << "pixelhaul: " << e.what() << " (see pixelhaul --help)\n";
        return BadUsage;
    }
    // Standard error is for what needs the player's attention; the run's log file holds the rest.
    engine::Log::SetPrintLevel(options.verbose ? engine::Log::Level::Info : engine::Log::Level::Warning);
    // Handled before the content lookup, so a save file can be shown or written where the game's
    // resources are not installed.
    if (show->parsed()) return SaveCommand(options.dataDir).Show(out, err);
    if (write->parsed()) return SaveCommand(options.dataDir).Write(std::cin, out, err);
    // Every other command reads the game's content; checking named files alone does not.
    const ContentFolders content = ContentFolders::Find(options.resources, ContentFolders::ExecutableFolder());
    // Stored in options because the map, the benchmark and the game run receive their folders
    // through it.
    options.resourceFolder = content.resources;
    options.soundFolder = content.sounds;
    std::string error;
    // "levels check a.json" passes without content, as the short circuit skips found(). Plain
    // "levels check" does not, since its default files are in the resource folder.
    if (!(check->parsed() && !levelFiles.empty()) && !content.found(error)) {
        err << "pixelhaul: " << error << "\n";
        return BadUsage;
    }
    // From here the first parsed command returns its own result, and only a call that named none
    // of them reaches the game run at the end.
    if (check->parsed()) return LevelsCommand(options.resourceFolder).Check(levelFiles, out, err);
    if (map->parsed()) return LevelMap(options, out, err).Run(mapRequest.file, mapRequest.picture);
    if (render->parsed()) return RenderBench(options, out, err).Run();
    const LevelForgeCommand forge(options.resourceFolder, options.soundFolder);
    if (generate->parsed())
        return forge.Generate(generateRequest.from, generateRequest.count, generateRequest.seed, generateRequest.folder,
                              out, err);
    if (prove->parsed()) return forge.Prove(proveFiles, out, err);
    // The campaign past the hand-built levels: the worker proves each generated level in a child process.
    ProcessLevelProver prover(ProcessLevelProver::Executable(), options.resourceFolder);
    // Puts the prover in place for as long as this object lives, which covers the whole game run.
    // It is declared after prover and so destroyed before it, and the registration never outlasts
    // the object it refers to.
    const Kembra::Implementation<ILevelProver>::Scoped proving(prover);
    return GameRun(options, out, err).Run();
}
