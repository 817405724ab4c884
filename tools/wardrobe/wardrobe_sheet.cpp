/*
 * Renders the game's cat in a grid of looks and poses and saves the grid as one PNG. The look rows
 * come from the hat and skin catalogues, the pose columns from a fixed table, and both are
 * filtered by the options before a JSON scene is generated with a cat for each cell. A headless
 * engine on a virtual clock then runs that scene until each pose has been shown for its time.
 * After that the clock stands still, and the camera steps over the sheet one screen at a time
 * while each screen is pasted into the final image. Pictures must be loaded before the cats are
 * dressed, and object names made while building the scene are used again to find the objects.
 */
#include "wardrobe_sheet.h"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/game_engine.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/locale/localization.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "level/player/cat_skin.h"
#include "meta/items/scriptable_database.h"

namespace lv::wardrobe {

namespace {

using Json = nlohmann::json;
using State = CatSkin::State;

/// A column of the sheet: a pose, and how long it has been shown when the picture is taken, in seconds. The
/// frightened pose plays its two faces in turn and the stung one swells, so each has two columns.
struct Pose {
    // Serves both as the column's caption and as the name that `SheetOptions::poses` is matched
    // against.
    const char* title;
    State state;
    double shownFor;
    bool youngSad = false;  // the sad pose with the young sad face, as the menu's cat shows it in young mode
};
// The order here is the order of the columns, whatever order the options name the poses in.
constexpr Pose kAllPoses[] = {
    {"asleep", State::Sleeping, 1.0},
    {"neutral", State::Neutral, 1.0},
    {"happy", State::Happy, 0.45},
    {"sad", State::Sad, 1.0},
    {"sad-young", State::Sad, 1.0, true},
    {"frightened", State::Frigthened, 0.35},
    {"more-frightened", State::Frigthened, 0.95},
    {"stung", State::FrigthenedHit, 0.1},
    {"swollen", State::FrigthenedHit, 1.2},
};

/// Sizes in world units: a cell holds one cat with the tallest hat in the highest pose.
constexpr float kCellWidth = 1.9f;
constexpr float kCellHeight = 3.0f;
// Leaves 0.15 units of the 3.0 unit cell below the cat's feet.
constexpr float kGroundInCell = 2.85f;  // from the cell's top
constexpr float kLabelWidth = 2.6f;
constexpr float kHeaderHeight = 0.5f;
constexpr double kFrame = 1.0 / 60;
/// The picture of one tile, in pixels: the game's upright shape.
constexpr int kTileWidth = 900;
// At 100 pixels per unit a tile covers 9 by 16 world units.
constexpr int kTileHeight = 1600;

/// One row: its title and the look worn in it.
struct Row {
    std::string title;
    // Null when the cats go bareheaded; `skin` is dereferenced for every row and must be set.
    std::shared_ptr<Hat> hat;
    std::shared_ptr<Skin> skin;
};

// Filters the table by title and checks the request by count: an unknown title leaves fewer
// matches than names, so it raises. A title given twice raises too, since "sad", "sad" gives one
// pose for two names.
std::vector<Pose> Poses(const SheetOptions& options) {
    std::vector<Pose> poses;
    for (const auto& pose : kAllPoses) {
        if (options.poses.empty() || std::ranges::find(options.poses, pose.title) != options.poses.end()) {
            poses.push_back(pose);
        }
    }
    if (poses.size() != (options.poses.empty() ? std::size(kAllPoses) : options.poses.size())) {
        throw std::runtime_error(
            "the poses are: asleep, neutral, happy, sad, sad-young, frightened, "
            "more-frightened, stung, swollen");
    }
    return poses;
}

template <class Database>
std::shared_ptr<Database> ReadCatalogue(eng::Engine& engine, const std::string& key) {
    // The entries are read by the callers as soon as this returns, so the callback has to have
    // filled the catalogue by then.
    auto catalogue = std::make_shared<Database>();
    engine.GetModule<eng::SceneLoader>().ReadRecord(key,
                                                    [&catalogue](eng::Fields& fields) { catalogue->Describe(fields); });
    return catalogue;
}

// Returns a reference into `entries`, so the catalogue must outlive its use. `what` only words the
// error.
template <class Entry>
const Entry& FindEntry(const std::vector<Entry>& entries, const std::string& name, const char* what) {
    for (const auto& entry : entries) {
        if (entry.Name() == name) {
            return entry;
        }
    }
    throw std::runtime_error(fmt::format("no {} named '{}'", what, name));
}

// Keeps each sprite in the picture's own `loaded`, which is where `Dress` takes it from. A picture
// without a valid key is passed over.
template <class Item>
void LoadPictures(eng::Content& content, Item& item) {
    item.ForEachPicture([&content](PictureRef& picture) {
        if (picture.IsValid()) {
            picture.loaded = content.Load<eng::Sprite>(picture.key);
        }
    });
}

// Skins are looked up under the "hat_" prefix as well. A price of 50 adds " (50)" after the name;
// a price of zero adds nothing.
std::string Title(const eng::Localization& localization, const std::string& name, int price) {
    std::string caption = localization.Translate("hat_" + name);
    return price > 0 ? fmt::format("{}\n{} ({})", caption, name, price) : fmt::format("{}\n{}", caption, name);
}

std::vector<Row> Rows(eng::Engine& engine, const SheetOptions& options) {
    auto& content = engine.GetModule<eng::Content>();
    auto& localization = engine.GetModule<eng::Localization>();
    // Has to come before the titles are made, as `Title` translates at once.
    localization.SetLanguage("en");
    auto hats = ReadCatalogue<HatDatabase>(engine, "config/hats");
    auto skins = ReadCatalogue<SkinDatabase>(engine, "config/skins");
    // `front()` below needs at least one skin, so emptiness is ruled out first.
    if (hats->Items().empty() || skins->Items().empty()) {
        throw std::runtime_error("a catalogue is empty");
    }
    auto wanted = [&options](const std::string& name) {
        return options.only.empty() || std::ranges::find(options.only, name) != options.only.end();
    };
    std::vector<Row> rows;
    if (!options.skins) {
        const auto& skinName = options.skin.empty() ? skins->Items().front().Name() : options.skin;
        // One skin object is shared by all the hat rows, so its pictures are loaded once.
        auto skin = FindEntry(skins->Items(), skinName, "skin").GetVariant(0);
        LoadPictures(content, *skin);
        for (const auto& entry : hats->Items()) {
            // The look shown is variant 0; an entry that has none gets no row.
            if (auto hat = entry.GetVariant(0); hat != nullptr && wanted(entry.Name())) {
                LoadPictures(content, *hat);
                rows.push_back({Title(localization, entry.Name(), hat->Price()), hat, skin});
            }
        }
    } else {
        std::shared_ptr<Hat> hat;
        if (!options.hat.empty()) {
            hat = FindEntry(hats->Items(), options.hat, "hat").GetVariant(0);
            LoadPictures(content, *hat);
        }
        for (const auto& entry : skins->Items()) {
            if (auto skin = entry.GetVariant(0); skin != nullptr && wanted(entry.Name())) {
                LoadPictures(content, *skin);
                rows.push_back({Title(localization, entry.Name(), skin->Price()), hat, skin});
            }
        }
    }
    // Unknown names are found by counting: two names in `only` with one match give one row, and
    // that raises.
    if (rows.empty() || (!options.only.empty() && rows.size() != options.only.size())) {
        throw std::runtime_error(std::string("--only names something that is not one of the ") +
                                 (options.skins ? "skins" : "hats"));
    }
    return rows;
}

/// A caption and where it stands on the sheet, in pixels from the sheet's top left corner.
struct Caption {
    std::string text;
    eng::Vec2 topLeft;
    eng::Vec2 size;
    int fontSize = 20;
};

// Column headings come first, then row titles, and a caption's index here becomes part of its
// object's name. At 100 pixels per unit the heading of column 2 starts at x = (2.6 + 1.9 * 2) *
// 100 = 640, and the title of row 1 at y = (0.5 + 3.0) * 100 = 350, counted downwards.
std::vector<Caption> Captions(const std::vector<Row>& rows, const std::vector<Pose>& poses, float ppu) {
    std::vector<Caption> captions;
    for (size_t column = 0; column < poses.size(); ++column) {
        captions.push_back({poses[column].title,
                            {(kLabelWidth + kCellWidth * static_cast<float>(column)) * ppu, 0},
                            {kCellWidth * ppu, kHeaderHeight * ppu},
                            static_cast<int>(ppu * 0.2f)});
    }
    for (size_t row = 0; row < rows.size(); ++row) {
        float top = kHeaderHeight + kCellHeight * static_cast<float>(row);
        captions.push_back({rows[row].title,
                            {0.1f * ppu, top * ppu},
                            {(kLabelWidth - 0.2f) * ppu, kCellHeight * ppu},
                            static_cast<int>(ppu * 0.22f)});
    }
    return captions;
}

// Anchors and pivot sit at the top left corner, so an anchored position is the offset from the
// canvas's corner, with y negative going down. No position is given here because it changes with
// every tile.
Json Label(const Caption& caption, size_t index) {
    return {{"name", fmt::format("Caption{}", index)},
            {"components",
             {{{"type", "RectTransform"},
               {"anchorMin", {0, 1}},
               {"anchorMax", {0, 1}},
               {"pivot", {0, 1}},
               {"sizeDelta", {caption.size.x, caption.size.y}}},
              {{"type", "Text"},
               {"text", caption.text},
               {"fontSize", caption.fontSize},
               {"weight", "Bold"},
               {"alignment", "MiddleCenter"},
               {"wrap", true},
               {"color", {0.29, 0.196, 0.157, 1}}}}}};
}

// Used both to build the scene and to find the cats in it, so the two always agree. The "x" keeps
// row 1, column 12 apart from row 11, column 2.
std::string CatName(size_t row, size_t column) {
    return fmt::format("Cat{}x{}", row, column);
}

/// The sheet's scene: a camera, the ground under each row, a cat in every cell and the captions on a canvas whose
/// units are the picture's pixels. The world's origin is the sheet's top left corner; x runs right, y up.
std::string SceneText(const std::vector<Row>& rows, size_t columns, const std::vector<Caption>& captions,
                      float worldWidth, eng::Vec2 tile) {
    Json objects = Json::array();
    objects.push_back(
        {{"name", "Camera"},
         {"tag", "MainCamera"},
         {"components", {{{"type", "Camera"}, {"orthographicSize", tile.y / 2}, {"backgroundColor", "#BFE6F7"}}}}});
    for (size_t row = 0; row < rows.size(); ++row) {
        // Row 0 stands at -(0.5 + 2.85) = -3.35 and row 1 three units lower, at -6.35.
        float ground = -(kHeaderHeight + kCellHeight * static_cast<float>(row) + kGroundInCell);
        // The box is one unit high and centred half a unit below `ground`, which puts its top face
        // exactly at the cats' feet.
        objects.push_back({{"name", fmt::format("Ground{}", row)},
                           {"layer", "Ground"},
                           {"position", {worldWidth / 2, ground - 0.5f}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {worldWidth, 1}}}}}});
        for (size_t column = 0; column < columns; ++column) {
            // The cat stands a little left of the cell's middle: column 0 is at 2.6 + 1.9 * 0.42 =
            // 3.398.
            float x = kLabelWidth + kCellWidth * (static_cast<float>(column) + 0.42f);
            objects.push_back(
                {{"template", "templates/cat/cat"}, {"name", CatName(row, column)}, {"position", {x, ground}}});
        }
    }
    Json labels = Json::array();
    for (size_t i = 0; i < captions.size(); ++i) {
        labels.push_back(Label(captions[i], i));
    }
    objects.push_back({{"name", "Captions"}, {"components", {{{"type", "Canvas"}}}}, {"children", labels}});
    return Json{{"objects", objects}}.dump();
}

/// The game's data folder for one run, gone when the run ends.
struct ScratchFolder {
    // The process id keeps runs going on at the same time out of each other's folder. Only the
    // path is made here, not the folder.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lunavessa-wardrobe-" + std::to_string(::getpid()));
    ScratchFolder() = default;
    // A copy would delete the folder when it went away, while the first was still using it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        // File system errors go into `ignored`, so that a failed removal does not throw out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Cuts off what reaches past the sheet's right and bottom edges; `left` and `top` must not be
// negative. On a sheet 1970 pixels wide the third tile starts at 1800 and gives only its first 170
// columns.
void Paste(eng::Image& sheet, const eng::Image& picture, int left, int top) {
    for (int y = 0; y < picture.Height() && top + y < sheet.Height(); ++y) {
        for (int x = 0; x < picture.Width() && left + x < sheet.Width(); ++x) {
            sheet.Set(left + x, top + y, picture.At(x, y));
        }
    }
}

/// Dresses a cat in the row's look.
void Dress(CatSkin& cat, const Row& row, const Pose& pose) {
    // Picks one picture of the hat by member pointer, or null without a hat. All four updates
    // below are made either way, so a bare cat is given null for each piece.
    auto piece = [&row](PictureRef Hat::* picture) { return row.hat ? (row.hat.get()->*picture).loaded : nullptr; };
    cat.UpdateHats(piece(&Hat::sprite));
    cat.UpdateCloaks(piece(&Hat::cloak));
    cat.UpdateTails(piece(&Hat::tail));
    cat.UpdateLegs(piece(&Hat::leg));
    cat.SwapShopSkin(*row.skin);
    // The young sad face is the skin's `frightened` picture. It is set after `SwapShopSkin`, so it
    // is the last sprite put on the face here.
    if (pose.youngSad) {
        if (auto* face = cat.Object().Find("Sad/Head/Face")) {
            face->GetComponent<eng::SpriteRenderer>()->SetSprite(row.skin->frightened.loaded);
        }
    }
}

}  // namespace

void DrawWardrobeSheet(const SheetOptions& options, const std::filesystem::path& out) {
    // Declared before the engine so that it is destroyed after it: the folder is removed once the
    // engine is gone.
    ScratchFolder scratch;
    EngineOptions engineOptions;
    engineOptions.headless = true;
    engineOptions.launch.dataDir = scratch.path;
    // The game keeps its picture upright, so the sheet is drawn in upright tiles of this size.
    engineOptions.launch.width = kTileWidth;
    engineOptions.launch.height = kTileHeight;
    auto clockOwner = std::make_unique<eng::VirtualClock>();
    // The engine takes over the clock, and this plain pointer stays behind to advance it. It must
    // not be used after the engine is gone.
    auto* clock = clockOwner.get();
    engineOptions.clock = std::move(clockOwner);
    auto engine = CreateGameEngine(std::move(engineOptions));
    auto& graphics = engine->GetModule<eng::Graphics>();
    // Works together with `RequestDraw` below: the frames that only play the poses ask for no
    // picture.
    graphics.SetDrawOnDemand(true);

    auto rows = Rows(*engine, options);
    auto poses = Poses(options);
    float ppu = options.pixelsPerUnit;
    // Sizes are cut to whole pixels. All nine poses at 100 pixels per unit give (2.6 + 1.9 * 9) *
    // 100 = 1970.
    int width = static_cast<int>((kLabelWidth + kCellWidth * static_cast<float>(poses.size())) * ppu);
    int height = static_cast<int>((kHeaderHeight + kCellHeight * static_cast<float>(rows.size())) * ppu);
    eng::Vec2 tile{static_cast<float>(kTileWidth) / ppu, static_cast<float>(kTileHeight) / ppu};
    auto captions = Captions(rows, poses, ppu);
    auto scene = engine->GetModule<eng::SceneLoader>().LoadFromText(
        "wardrobe", SceneText(rows, poses.size(), captions, static_cast<float>(width) / ppu, tile));
    auto camera = scene->Find("Camera");
    auto* canvas = scene->Find("Captions");
    // Matches the screen size set in the launch options, so one canvas unit is one pixel and the
    // caption offsets need no scaling.
    canvas->GetComponent<eng::Canvas>()->SetReferenceResolution(
        {static_cast<float>(kTileWidth), static_cast<float>(kTileHeight)});

    // Indexed by row, then column, in step with `rows` and `poses`.
    std::vector<std::vector<eng::Ref<CatSkin>>> cats(rows.size());
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < poses.size(); ++column) {
            auto* cat = scene->Find(CatName(row, column));
            cats[row].push_back(cat->GetComponentInChildren<CatSkin>(true));
            Dress(*cats[row].back(), rows[row], poses[column]);
        }
    }
    // Time moves first, so the frame already runs at the new time. An error count above zero ends
    // the run before anything is saved.
    auto frame = [&](double seconds) {
        clock->Advance(seconds);
        engine->RunFrame();
        if (engine->ErrorCount() > 0) {
            throw std::runtime_error("the game logged an error");
        }
    };
    // Each column takes its pose so long before the picture that it has been shown for its time by then.
    double longest = 0;
    for (const auto& pose : poses) {
        longest = std::max(longest, pose.shownFor);
    }
    std::vector<bool> posed(poses.size(), false);
    // The half frame in both comparisons absorbs the rounding that builds up from adding 1/60
    // again and again.
    for (double now = 0; now < longest + kFrame / 2; now += kFrame) {
        for (size_t column = 0; column < poses.size(); ++column) {
            // With all poses `longest` is 1.2, so "swollen" starts at 0, "happy" at 0.75 and
            // "stung" at 1.1, seven frames before the end. `posed` makes sure that each column is
            // set only once.
            if (!posed[column] && now + kFrame / 2 >= longest - poses[column].shownFor) {
                posed[column] = true;
                for (auto& row : cats) {
                    row[column]->SetState(poses[column].state);
                }
            }
        }
        frame(kFrame);
    }

    // Time stands still while the camera and the captions move over the sheet tile by tile.
    eng::Image sheet(width, height);
    for (int top = 0; top < height; top += kTileHeight) {
        for (int left = 0; left < width; left += kTileWidth) {
            // The camera's position is the middle of the tile. For `left` 900 and `top` 0 at 100
            // pixels per unit that is x = 9 + 4.5 = 13.5 and y = -8.
            camera->GetTransform().SetPosition(
                {(static_cast<float>(left) / ppu) + tile.x / 2, -(static_cast<float>(top) / ppu) - tile.y / 2});
            // Captions are fixed to the screen, not the world, so they are shifted against the
            // camera: one at x = 1020 stands at 120 in the tile that starts at 900. A caption
            // across a tile's edge is drawn in both tiles, and each keeps its part.
            for (size_t i = 0; i < captions.size(); ++i) {
                auto rect = canvas->Find(fmt::format("Caption{}", i))->GetComponent<eng::RectTransform>();
                rect->SetAnchoredPosition({captions[i].topLeft.x - static_cast<float>(left),
                                           static_cast<float>(top) - captions[i].topLeft.y});
            }
            // The request has to come before the frame that draws, and the screen is read after
            // it. A step of zero keeps the poses the same in every tile.
            graphics.RequestDraw();
            frame(0);
            Paste(sheet, graphics.ReadScreen(), left, top);
        }
    }
    sheet.SavePng(out);
    std::fprintf(stderr, "%zu rows of %zu poses in %s\n", rows.size(), poses.size(), out.string().c_str());
}

}  // namespace lv::wardrobe
