// Rasterises the game's SVG art exactly as the game does (SDL2_image's SVG reader at a chosen pixel size) and writes
// PNGs: one picture, a contact sheet of several pictures at several sizes, or assembled poses of a multi-part figure.
//
// Art is authored in units where 100 = 1 world unit, so sizes are given in pixels per world unit (--ppu).

#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lv::art {
namespace {

constexpr double kUnitsPerWorldUnit = 100.0;
// Pixels left free between cells and along the edges of a sheet.
constexpr int kPadding = 16;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using Renderer = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;

// Errors in this tool end here: the exception travels up to `main`, which prints it and returns 1.
// Being `noreturn`, it lets callers go on without a result for the failed case.
[[noreturn]] void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, since the SVG reader gets this text unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("cannot read " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The rectangle that a picture's viewBox covers, in authoring units.
struct ViewBox {
    double x = 0, y = 0, w = 0, h = 0;
};

// Takes the first viewBox in the text, written with double quotes and with its numbers separated
// by blanks. `viewBox="-20 -30 40 60"` gives x = -20, y = -30, w = 40, h = 60.
ViewBox ReadViewBox(const std::string& path, const std::string& text) {
    auto at = text.find("viewBox=\"");
    if (at == std::string::npos) {
        Fail(path + ": no viewBox");
    }
    // The 9 is the length of `viewBox="`, so the cut runs from the first character after the
    // opening quote up to the closing one.
    std::istringstream numbers(text.substr(at + 9, text.find('"', at + 9) - at - 9));
    ViewBox box;
    numbers >> box.x >> box.y >> box.w >> box.h;
    // Sizes must be positive: they are later divided by and turned into pixel sizes.
    if (!numbers || box.w <= 0 || box.h <= 0) {
        Fail(path + ": unreadable viewBox");
    }
    return box;
}

/// One SVG file, kept as text so that it can be rasterised at any size.
struct Picture {
    std::string path;
    std::string text;
    ViewBox box;
};

// Reads the file once; later sizes are made from the kept text without going back to disk.
Picture LoadPicture(const std::string& path) {
    Picture picture{path, ReadFile(path), {}};
    picture.box = ReadViewBox(path, picture.text);
    return picture;
}

/// Rasterises at `ppu` pixels per world unit, the way the game loads its art.
Surface Rasterise(const Picture& picture, double ppu) {
    // A box 50 units wide at 54 ppu gives 50 / 100 * 54 = 27 pixels. Very small art can round to
    // 0, which is raised to 1, because the SVG reader takes a 0 as a side it should work out
    // itself.
    int width = std::max(1, static_cast<int>(std::lround(picture.box.w / kUnitsPerWorldUnit * ppu)));
    int height = std::max(1, static_cast<int>(std::lround(picture.box.h / kUnitsPerWorldUnit * ppu)));
    // The stream reads straight from `picture.text` without copying it. The loader does not close
    // it, so it is closed here, before `Fail` can throw.
    SDL_RWops* source = SDL_RWFromConstMem(picture.text.data(), static_cast<int>(picture.text.size()));
    Surface surface(IMG_LoadSizedSVG_RW(source, width, height));
    SDL_RWclose(source);
    if (!surface) {
        Fail(picture.path + ": " + IMG_GetError());
    }
    return surface;
}

// Gives 0xRRGGBB. The check comes first because `std::stoul` alone would also accept a sign,
// leading blanks or trailing text.
Uint32 ParseColour(const std::string& hex) {
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        Fail("a colour is six hex digits, not " + hex);
    }
    return static_cast<Uint32>(std::stoul(hex, nullptr, 16));
}

/// A picture under construction with a software renderer that draws as the game's renderer does.
struct Canvas {
    // Declared before the renderer on purpose: members are destroyed in reverse order, so the
    // renderer goes while the surface it draws into still exists.
    Surface surface;
    Renderer renderer;
};

Canvas MakeCanvas(int width, int height, Uint32 background) {
    Canvas canvas;
    canvas.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas.surface) {
        Fail(std::string("cannot make a canvas: ") + SDL_GetError());
    }
    canvas.renderer.reset(SDL_CreateSoftwareRenderer(canvas.surface.get()));
    if (!canvas.renderer) {
        Fail(std::string("cannot make a renderer: ") + SDL_GetError());
    }
    SDL_Renderer* renderer = canvas.renderer.get();
    // The casts keep the lowest byte: for F2ECE2 the shifts give F2, EC and E2. The sheet is
    // opaque, whatever the pictures on it are.
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(background >> 16), static_cast<Uint8>(background >> 8),
                           static_cast<Uint8>(background), 255);
    SDL_RenderClear(renderer);
    return canvas;
}

// The texture has its own copy of the pixels, so the surface may be freed afterwards. It belongs
// to the renderer and must be released before it.
Texture MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    Texture texture(SDL_CreateTextureFromSurface(renderer, surface));
    if (!texture) {
        Fail(std::string("cannot make a texture: ") + SDL_GetError());
    }
    // Blending lets what is already drawn show through transparent parts; linear scaling smooths
    // turned pictures and fractional sizes.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

void Save(const Canvas& canvas, const std::string& path) {
    // Finishes drawing that the renderer may still hold in its queue; without it the surface could
    // be saved incomplete.
    SDL_RenderPresent(canvas.renderer.get());
    if (IMG_SavePNG(canvas.surface.get(), path.c_str()) != 0) {
        Fail("cannot write " + path + ": " + IMG_GetError());
    }
}

/// Places rectangles left to right in rows no wider than `maxWidth`.
struct ShelfPacker {
    // With `maxWidth` 100, a 40x20 cell goes to 16,16 and moves x to 72. A 30x10 cell would need
    // 72 + 30 + 16 = 118, so it wraps to 16,52. The sheet ends up 72 wide and 52 + 10 + 16 = 78
    // high.
    int maxWidth;
    // `x` and `y` are where the next cell goes; `width` is the widest row so far, its right
    // padding included.
    int x = kPadding, y = kPadding, rowHeight = 0, width = 0;

    SDL_Point Place(int w, int h) {
        // The first condition keeps a cell in an empty row even if it is too wide. Such a cell
        // gets a row to itself and makes the sheet wider than `maxWidth`, rather than leaving an
        // empty row above it.
        if (x > kPadding && x + w + kPadding > maxWidth) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        SDL_Point at{x, y};
        x += w + kPadding;
        rowHeight = std::max(rowHeight, h);
        width = std::max(width, x);
        return at;
    }
    int Height() const { return y + rowHeight + kPadding; }
};

struct SheetOptions {
    // Must hold at least one value and only positive ones; `Run` checks this before a sheet is
    // made.
    std::vector<double> ppu{54, 216};
    int maxWidth = 1800;
    std::string background = "F2ECE2";
};

// Works in two passes, since the canvas size is known only after all cells have been rasterised
// and placed.
void WriteSheet(const std::vector<std::string>& paths, const std::string& out, const SheetOptions& options) {
    std::vector<Surface> cells;
    for (const auto& path : paths) {
        Picture picture = LoadPicture(path);
        for (double ppu : options.ppu) {
            cells.push_back(Rasterise(picture, ppu));
        }
    }
    ShelfPacker packer{options.maxWidth};
    std::vector<SDL_Point> places;
    for (const auto& cell : cells) {
        places.push_back(packer.Place(cell->w, cell->h));
    }
    Canvas canvas = MakeCanvas(packer.width, packer.Height(), ParseColour(options.background));
    for (size_t i = 0; i < cells.size(); ++i) {
        // Lives for one turn of the loop, so it is gone before the canvas and its renderer are.
        Texture texture = MakeTexture(canvas.renderer.get(), cells[i].get());
        SDL_Rect dst{places[i].x, places[i].y, cells[i]->w, cells[i]->h};
        SDL_RenderCopy(canvas.renderer.get(), texture.get(), nullptr, &dst);
    }
    Save(canvas, out);
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cells lie picture by picture with the sizes inside, so the index splits into both. With
        // two sizes, cell 3 is picture 3 / 2 = 1 at size 3 % 2 = 1, the second of each.
        std::printf("%s @%g ppu: %dx%d at %d,%d\n", paths[i / options.ppu.size()].c_str(),
                    options.ppu[i % options.ppu.size()], cells[i]->w, cells[i]->h, places[i].x, places[i].y);
    }
}

// ---- Assembled figures -------------------------------------------------------------------------------------------

/// A similarity transform of the authoring plane: p' = scale * R(angle) * p + offset (angle in degrees, clockwise on
/// screen since y points down).
struct Similarity {
    double scale = 1, angle = 0, dx = 0, dy = 0;

    // With scale 2 and angle 90, the point 1,0 goes to 0,2, which is downwards on screen. The
    // input is taken by value, so the outputs may be the same variables.
    void Apply(double x, double y, double& outX, double& outY) const {
        double radians = angle * M_PI / 180.0;
        double c = std::cos(radians) * scale;
        double s = std::sin(radians) * scale;
        outX = c * x - s * y + dx;
        outY = s * x + c * y + dy;
    }
    /// This transform followed by `after`.
    Similarity Then(const Similarity& after) const {
        // Scales multiply and angles add because the scale is the same in both directions. The
        // offset is a point that `after` must still transform: a move by 10 followed by scale 2
        // and a move by 1 gives 2 * 10 + 1 = 21, while the other order gives 11.
        Similarity result{scale * after.scale, angle + after.angle, 0, 0};
        after.Apply(dx, dy, result.dx, result.dy);
        return result;
    }
};

/// Scale and turn about a pivot, then move: the vocabulary of a pose line.
Similarity AboutPivot(double scale, double angle, double pivotX, double pivotY, double moveX, double moveY) {
    Similarity local{scale, angle, 0, 0};
    double px = 0, py = 0;
    local.Apply(pivotX, pivotY, px, py);
    // The offset brings the pivot back to where it was and then adds the move. With scale 2 and
    // pivot 10,0 the pivot would land at 20, so dx is -10: x = 10 stays at 10 and x = 12 goes to
    // 14.
    local.dx = pivotX - px + moveX;
    local.dy = pivotY - py + moveY;
    return local;
}

struct PlacedPart {
    Picture picture;
    // From the picture's own units to the finished figure, with the transforms of the parts it
    // follows already included.
    Similarity transform;
};

struct Pose {
    std::string name;
    // In drawing order, so later parts cover earlier ones.
    std::vector<PlacedPart> parts;
};

/// Reads a rig file. Lines:
///   pose NAME
///   part LABEL FILE [dx=N] [dy=N] [rot=DEG] [scale=S] [pivot=X,Y] [on=LABEL]
/// FILE is relative to the rig file, or "-" for a frame that other parts follow but that draws nothing. A part's
/// viewBox already places it in the figure's frame; the keys then scale and turn it about the pivot (figure units),
/// move it, and finally apply the transform of the part named by `on`.
std::vector<Pose> ReadRig(const std::string& path) {
    // Keeps the last slash. For a path without one, `npos + 1` is 0 and the folder is empty, so
    // files are then looked up from the working directory.
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    std::istringstream lines(ReadFile(path));
    std::vector<Pose> poses;
    // Final transforms of the current pose's parts by label, including frames that draw nothing.
    std::map<std::string, Similarity> labels;
    std::string line;
    // Counts blank lines and comments too, so that the number in an error message matches the
    // file.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword) || keyword[0] == '#') {
            continue;
        }
        std::string where = path + ":" + std::to_string(number) + ": ";
        if (keyword == "pose") {
            poses.push_back({});
            words >> poses.back().name;
            // Labels belong to one pose, so `on` cannot reach a part of the pose before.
            labels.clear();
            continue;
        }
        if (keyword != "part" || poses.empty()) {
            Fail(where + "expected 'pose NAME' or 'part LABEL FILE ...'");
        }
        std::string label, file, word;
        words >> label >> file;
        double dx = 0, dy = 0, rot = 0, scale = 1, pivotX = 0, pivotY = 0;
        std::string parent;
        // The keys are only collected here and applied together afterwards, so their order on the
        // line does not matter. If a key is repeated, the last one counts.
        while (words >> word) {
            auto eq = word.find('=');
            // A word without "=" becomes a key with an empty value, which the number keys then
            // report as not a number.
            std::string key = word.substr(0, eq), value = eq == std::string::npos ? "" : word.substr(eq + 1);
            try {
                if (key == "dx") {
                    dx = std::stod(value);
                } else if (key == "dy") {
                    dy = std::stod(value);
                } else if (key == "rot") {
                    rot = std::stod(value);
                } else if (key == "scale") {
                    scale = std::stod(value);
                } else if (key == "pivot") {
                    // "12,-30" splits into 12 and -30. Without a comma both calls read the whole
                    // value, so `pivot=5` means 5,5.
                    pivotX = std::stod(value.substr(0, value.find(',')));
                    pivotY = std::stod(value.substr(value.find(',') + 1));
                } else if (key == "on") {
                    parent = value;
                } else {
                    // This throws a `std::runtime_error`, which the handler below does not catch,
                    // so the message arrives unchanged.
                    Fail(where + "unknown key " + key);
                }
            } catch (const std::invalid_argument&) {
                Fail(where + "not a number: " + word);
            }
        }
        Similarity transform = AboutPivot(scale, rot, pivotX, pivotY, dx, dy);
        if (!parent.empty()) {
            // Checked first because `labels[parent]` would quietly add an unmoved entry for an
            // unknown name. A parent must therefore stand on an earlier line.
            if (!labels.contains(parent)) {
                Fail(where + "no earlier part named " + parent);
            }
            // The parent's stored transform already contains that of its own parent, so one step
            // is enough for a chain of any length.
            transform = transform.Then(labels[parent]);
        }
        labels[label] = transform;
        if (file != "-") {
            poses.back().parts.push_back({LoadPicture(file[0] == '/' ? file : folder + file), transform});
        }
    }
    if (poses.empty()) {
        Fail(path + ": no poses");
    }
    return poses;
}

struct Bounds {
    // Starts inside out, so that the first point added sets all four sides.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    void Add(double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
};

// The corners are enough, since a turned rectangle reaches furthest at its corners. A 10x10 box
// turned by 45 degrees is about 14.1 wide here.
Bounds PoseBounds(const Pose& pose) {
    Bounds bounds;
    for (const auto& part : pose.parts) {
        const ViewBox& b = part.picture.box;
        for (auto [cx, cy] : {std::pair{b.x, b.y}, {b.x + b.w, b.y}, {b.x, b.y + b.h}, {b.x + b.w, b.y + b.h}}) {
            double x = 0, y = 0;
            part.transform.Apply(cx, cy, x, y);
            bounds.Add(x, y);
        }
    }
    return bounds;
}

/// Draws every part of a pose in order, each rasterised at its on-screen size and turned about its top-left corner,
/// as the game's renderer places a textured quad.
void DrawPose(SDL_Renderer* renderer, const Pose& pose, double ppu, double originX, double originY) {
    // Pixels per authoring unit. At 200 ppu it is 2, so with the origin at 100 a part whose box
    // starts at x = 10 is drawn from 120.
    double k = ppu / kUnitsPerWorldUnit;
    for (const auto& part : pose.parts) {
        const ViewBox& b = part.picture.box;
        // The part's own scale goes into the raster size, so an enlarged part is drawn afresh from
        // its SVG instead of being stretched.
        Surface surface = Rasterise(part.picture, ppu * part.transform.scale);
        Texture texture = MakeTexture(renderer, surface.get());
        double x = 0, y = 0;
        part.transform.Apply(b.x, b.y, x, y);
        SDL_FRect dst{static_cast<float>(originX + x * k), static_cast<float>(originY + y * k),
                      static_cast<float>(b.w * part.transform.scale * k),
                      static_cast<float>(b.h * part.transform.scale * k)};
        // The top-left corner has already been moved to its final place, so the turn must leave it
        // there. SDL would otherwise turn about the centre. Its angles are clockwise degrees, like
        // those of `Similarity`.
        SDL_FPoint corner{0, 0};
        SDL_RenderCopyExF(renderer, texture.get(), nullptr, &dst, part.transform.angle, &corner, SDL_FLIP_NONE);
    }
}

/// Marks the figure's origin with a small cross so that pivots and anchors can be checked.
void DrawOriginMark(SDL_Renderer* renderer, double x, double y) {
    SDL_SetRenderDrawColor(renderer, 239, 91, 91, 255);
    // Rounded to whole pixels so that the 9-pixel arms cross exactly at the mark.
    int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
    SDL_RenderDrawLine(renderer, ix - 4, iy, ix + 4, iy);
    SDL_RenderDrawLine(renderer, ix, iy - 4, ix, iy + 4);
}

// All poses share one set of bounds, so cells of one size are equally large and the origin sits at
// the same spot in each, which makes poses comparable side by side.
void WriteRigSheet(const std::string& rigPath, const std::string& out, const SheetOptions& options, bool marks) {
    std::vector<Pose> poses = ReadRig(rigPath);
    Bounds all;
    for (const auto& pose : poses) {
        Bounds b = PoseBounds(pose);
        all.Add(b.minX, b.minY);
        all.Add(b.maxX, b.maxY);
    }
    ShelfPacker packer{options.maxWidth};
    struct Cell {
        // Points into `poses`, which must not change while the cells are in use.
        const Pose* pose;
        double ppu;
        SDL_Point at;
    };
    std::vector<Cell> cells;
    for (double ppu : options.ppu) {
        double k = ppu / kUnitsPerWorldUnit;
        // Rounded up, with one spare pixel on each side for smoothed edges.
        int w = static_cast<int>(std::ceil((all.maxX - all.minX) * k)) + 2;
        int h = static_cast<int>(std::ceil((all.maxY - all.minY) * k)) + 2;
        for (const auto& pose : poses) {
            cells.push_back({&pose, ppu, packer.Place(w, h)});
        }
    }
    Canvas canvas = MakeCanvas(packer.width, packer.Height(), ParseColour(options.background));
    for (const auto& cell : cells) {
        double k = cell.ppu / kUnitsPerWorldUnit;
        // Puts the leftmost point one pixel inside the cell. With minX = -50, k = 2 and the cell
        // at 16, the origin is 16 + 1 + 100 = 117, and -50 lands at 117 - 100 = 17.
        double originX = cell.at.x + 1 - all.minX * k, originY = cell.at.y + 1 - all.minY * k;
        DrawPose(canvas.renderer.get(), *cell.pose, cell.ppu, originX, originY);
        if (marks) {
            DrawOriginMark(canvas.renderer.get(), originX, originY);
        }
        std::printf("%s @%g ppu at %d,%d\n", cell.pose->name.c_str(), cell.ppu, cell.at.x, cell.at.y);
    }
    Save(canvas, out);
}

// Saves the rasterised surface directly, without a canvas, so the picture keeps its transparency.
void WriteSingle(const std::string& in, const std::string& out, double ppu, int width) {
    Picture picture = LoadPicture(in);
    if (width > 0) {
        // The inverse of the sizing in `Rasterise`: 300 pixels for a box 150 wide is 300 * 100 /
        // 150 = 200 ppu. The height follows from the same value, so proportions stay.
        ppu = width * kUnitsPerWorldUnit / picture.box.w;
    }
    Surface surface = Rasterise(picture, ppu);
    if (IMG_SavePNG(surface.get(), out.c_str()) != 0) {
        Fail("cannot write " + out + ": " + IMG_GetError());
    }
    std::printf("%s: %dx%d\n", out.c_str(), surface->w, surface->h);
}

int Run(int argc, char** argv) {
    CLI::App app{"Rasterises the game's SVG art as the game does and writes PNGs for looking at it."};
    // Exactly one subcommand runs, which is why they can share `in`, `out` and `options`.
    app.require_subcommand(1);
    SheetOptions options;
    auto addSheetOptions = [&options](CLI::App* command) {
        command->add_option("--ppu", options.ppu, "pixels per world unit, one picture per value")->delimiter(',');
        command->add_option("--max-width", options.maxWidth, "widest sheet in pixels before rows wrap");
        command->add_option("--background", options.background, "sheet colour, six hex digits");
    };

    std::string in, out;
    double ppu = 100;
    int width = 0;
    auto* render = app.add_subcommand("render", "one SVG to one PNG");
    render->add_option("svg", in, "the picture")->required()->check(CLI::ExistingFile);
    render->add_option("png", out, "where to write")->required();
    render->add_option("--ppu", ppu, "pixels per world unit (100 authoring units)");
    render->add_option("--width", width, "pixel width instead of --ppu");

    std::vector<std::string> files;
    auto* sheet = app.add_subcommand("sheet", "several SVGs at several sizes on one PNG");
    // The output comes before the pictures because the list of files takes the remaining
    // arguments.
    sheet->add_option("png", out, "where to write")->required();
    sheet->add_option("svgs", files, "the pictures")->required()->check(CLI::ExistingFile);
    addSheetOptions(sheet);

    std::string rig;
    bool marks = false;
    auto* poses = app.add_subcommand("rig", "every pose of a rig file, assembled from its parts");
    poses->add_option("rig", rig, "the rig file")->required()->check(CLI::ExistingFile);
    poses->add_option("png", out, "where to write")->required();
    poses->add_flag("--marks", marks, "mark the figure's origin");
    addSheetOptions(poses);

    // For a bad command line or a request for help, this prints the text and returns from `Run`
    // with the parser's own exit code, without passing through `main`'s handler.
    CLI11_PARSE(app, argc, argv);
    if (options.ppu.empty() || std::any_of(options.ppu.begin(), options.ppu.end(), [](double v) { return v <= 0; })) {
        Fail("--ppu takes positive numbers");
    }
    // A subcommand converts to true if it was given on the command line; with exactly one
    // required, the last branch is `rig`.
    if (*render) {
        WriteSingle(in, out, ppu, width);
    } else if (*sheet) {
        WriteSheet(files, out, options);
    } else {
        WriteRigSheet(rig, out, options, marks);
    }
    return 0;
}

}  // namespace
}  // namespace lv::art

// Turns any standard exception from below into one line on stderr and exit code 1, so that scripts
// can detect the failure.
int main(int argc, char** argv) {
    try {
        return lv::art::Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lunavessa-svg-preview: %s\n", error.what());
        return 1;
    }
}
