// The wardrobe: contact sheets of the cat in every pose, one row per hat or per skin of the shop's catalogues, for
// checking that each piece sits right.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>

#include "wardrobe_sheet.h"

int main(int argc, char** argv) {
    CLI::App app{"Contact sheets of every hat and every skin on every pose of the cat."};
    // Exactly one subcommand may be given. That lets both bind the same `out` and `options`, and
    // lets one flag tell them apart later.
    app.require_subcommand(1);
    lv::wardrobe::SheetOptions options;
    std::string out;

    auto* hats = app.add_subcommand("hats", "one row per hat, on one skin");
    hats->add_option("out", out, "the PNG file to write")->required();
    hats->add_option("--skin", options.skin, "the skin the hats are worn on (default: the first)");
    auto* skins = app.add_subcommand("skins", "one row per skin, in one hat");
    skins->add_option("out", out, "the PNG file to write")->required();
    skins->add_option("--hat", options.hat, "the hat worn (default: none)");
    // Options common to both sheets are registered on each subcommand, so they are written after
    // its name. With the comma delimiter, `--only a,b` gives two entries.
    for (auto* command : {hats, skins}) {
        command->add_option("--only", options.only, "only these entries, by catalogue name")->delimiter(',');
        command
            ->add_option("--poses", options.poses,
                         "only these poses: asleep, neutral, happy, sad, sad-young, "
                         "frightened, more-frightened, stung, swollen")
            ->delimiter(',');
        // The default in the help is plain text; the real one is whatever SheetOptions starts
        // with, so change both together.
        command->add_option("--ppu", options.pixelsPerUnit, "pixels per world unit (default 100)")
            ->check(CLI::Range(20.0f, 400.0f));
    }
    // The macro returns from main itself on a parse error or a help request, so nothing is drawn
    // then.
    CLI11_PARSE(app, argc, argv);
    // False means `hats`, since one of the two must have been parsed.
    options.skins = skins->parsed();
    try {
        lv::wardrobe::DrawWardrobeSheet(options, out);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lunavessa-wardrobe: %s\n", error.what());
        return 1;
    }
    return 0;
}
