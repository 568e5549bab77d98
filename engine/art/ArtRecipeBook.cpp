/*
 * Turns recipe JSON into sprites in two stages. Add stores each recipe with a copy of its file's
 * palette and registers one target for every sprite to be made. Draw looks a target up, follows
 * "extends" to the root base, merges the settings and palettes base first, paints the shapes on a
 * canvas and hands the pixels to the SpriteLibrary. Bases are looked up only when drawing, so a
 * recipe may be added before the one it extends, but both must be in the book by the time Draw is
 * called. The parsing helpers carry a Place, so an error names the file, sprite and field.
 */
#include "engine/art/ArtRecipeBook.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/art/ArtCanvas.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/core/ContentError.h"
#include "engine/render/GlyphMask.h"

namespace engine {
namespace {

using json = nlohmann::json;

// The limit for both sides of a canvas and for the size of text.
constexpr int kMaxSide = 2048;
// Ends both palette names that refer to each other and "extends" chains that loop: each becomes an
// error instead of endless work.
constexpr int kMaxDepth = 16;
// A star has two corners for each point, so this caps its outline at 720 corners, and the distance
// test walks every edge.
constexpr int kMaxStarPoints = 360;

// Where a recipe error is reported.
struct Place {
    std::string file;
    std::string sprite;

    // Being noreturn lets ParseShape and VariantsOf end in Fail without returning a value.
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw ContentError(file, "sprite " + sprite, field, message);
    }
};

Color ParseColor(const json& value, const json& palette, const Place& place, const std::string& field, int depth = 0) {
    if (!value.is_string()) place.Fail(field, "expected a colour (\"#RRGGBB\" or a palette name)");
    std::string text = value.get<std::string>();
    if (const std::optional<Color> hex = Color::FromHex(text)) return *hex;
    float alpha = 1.0f;
    float shade = 1.0f;
    try {
        if (const size_t at = text.find('@'); at != std::string::npos) {
            alpha = std::stof(text.substr(at + 1));
            text.resize(at);
        }
        if (const size_t star = text.find('*'); star != std::string::npos) {
            shade = std::stof(text.substr(star + 1));
            text.resize(star);
        }
    } catch (const std::exception&) {
        // std::stof throws when there is no number or it is out of range. The message quotes the
        // whole value, since `text` may already have been cut.
        place.Fail(field, "\"" + value.get<std::string>() + "\" has a malformed * or @ number");
    }
    Color base;
    if (const std::optional<Color> hex = Color::FromHex(text)) {
        base = *hex;
    } else if (palette.contains(text) && depth < kMaxDepth) {
        base = ParseColor(palette[text], palette, place, field, depth + 1);
    } else {
        place.Fail(field, "\"" + text + "\" is neither a colour nor a palette name");
    }
    // A shade above 1 can push a channel past full, so it is clamped: 0.8 * 1.5 = 1.2 becomes 1.
    // The opacity is not affected by the shade.
    const auto shaded = [shade](float c) { return std::clamp(c * shade, 0.0f, 1.0f); };
    return {shaded(base.r), shaded(base.g), shaded(base.b), base.a * alpha};
}

// The exact count is enforced here, so callers index the result without checking its size.
std::vector<float> Numbers(const json& value, size_t count, const Place& place, const std::string& field,
                           const char* expected) {
    if (!value.is_array() || value.size() != count) place.Fail(field, std::string("expected ") + expected);
    std::vector<float> out;
    for (const auto& n : value) {
        if (!n.is_number()) place.Fail(field, std::string("expected ") + expected);
        out.push_back(n.get<float>());
    }
    return out;
}

Vector2 Point(const json& value, const Place& place, const std::string& field) {
    const auto n = Numbers(value, 2, place, field, "[x, y]");
    return {n[0], n[1]};
}

// Only an absent key gives the fallback. A key that is present with another type, null included,
// is an error.
float Number(const json& shape, const char* key, float fallback, const Place& place, const std::string& field) {
    if (!shape.contains(key)) return fallback;
    if (!shape[key].is_number()) place.Fail(field + "." + key, "expected a number");
    return shape[key].get<float>();
}

// `value` as a whole number of lo..hi, checked before the conversion (a float beyond the
// int range has no int value).
int WholeNumber(float value, int lo, int hi, const Place& place, const std::string& field) {
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    // A fraction within the range is cut off by the conversion: 5.9 becomes 5.
    if (!(value >= static_cast<float>(lo) && value <= static_cast<float>(hi))) {
        place.Fail(field, "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    }
    return static_cast<int>(value);
}

// The flag `key` of `object`, `fallback` when it is not there.
bool Flag(const json& object, const char* key, bool fallback, const Place& place, const std::string& field) {
    if (!object.contains(key)) return fallback;
    if (!object[key].is_boolean()) place.Fail(field, "expected true or false");
    return object[key].get<bool>();
}

// The keys are tried in a fixed order and the first one found decides: an object with both
// "circle" and "rect" is a circle. Rotation, fill and outline are left to ParseStroke.
ArtShape ParseShape(const json& s, const Place& place, const std::string& field) {
    if (s.contains("circle")) {
        const auto n = Numbers(s["circle"], 3, place, field + ".circle", "[cx, cy, r]");
        return ArtShape::Circle({n[0], n[1]}, n[2]);
    }
    if (s.contains("ellipse")) {
        const auto n = Numbers(s["ellipse"], 4, place, field + ".ellipse", "[cx, cy, rx, ry]");
        return ArtShape::Ellipse({n[0], n[1]}, {n[2], n[3]});
    }
    if (s.contains("rect")) {
        const auto n = Numbers(s["rect"], 4, place, field + ".rect", "[x, y, w, h]");
        return ArtShape::RoundedRect({n[0], n[1]}, {n[2], n[3]}, Number(s, "radius", 0.0f, place, field));
    }
    if (s.contains("polygon")) {
        const json& list = s["polygon"];
        if (!list.is_array() || list.size() < 3) place.Fail(field + ".polygon", "expected three or more [x, y]");
        std::vector<Vector2> points;
        for (const auto& p : list) points.push_back(Point(p, place, field + ".polygon"));
        return ArtShape::Polygon(std::move(points));
    }
    if (s.contains("line")) {
        const auto n = Numbers(s["line"], 4, place, field + ".line", "[x1, y1, x2, y2]");
        return ArtShape::Line({n[0], n[1]}, {n[2], n[3]}, Number(s, "width", 4.0f, place, field));
    }
    if (s.contains("star")) {
        const auto n = Numbers(s["star"], 5, place, field + ".star", "[cx, cy, outer, inner, points]");
        return ArtShape::Star({n[0], n[1]}, n[2], n[3], WholeNumber(n[4], 0, kMaxStarPoints, place, field + ".star"));
    }
    if (s.contains("text")) {
        if (!s["text"].is_string()) place.Fail(field + ".text", "expected a string");
        if (!s.contains("at")) place.Fail(field + ".at", "text needs its centre \"at\": [x, y]");
        const int size = WholeNumber(Number(s, "size", 32.0f, place, field), 1, kMaxSide, place, field + ".size");
        const bool bold = Flag(s, "bold", true, place, field + ".bold");
        return ArtShape::Glyphs(GlyphMask::Rasterize(s["text"].get<std::string>(), size, bold),
                                Point(s["at"], place, field + ".at"));
    }
    place.Fail(field, "a shape needs one of circle, ellipse, rect, polygon, line, star, text");
}

// Takes the finished shape because a gradient without its own geometry is laid out over the
// shape's bounds. A missing or null fill and "none" all give the default paint, which draws no
// fill.
ArtPaint ParseFill(const json& s, const ArtShape& shape, const json& palette, const Place& place,
                   const std::string& field) {
    if (!s.contains("fill") || s["fill"].is_null()) return {};
    const json& fill = s["fill"];
    if (fill.is_string()) {
        if (fill.get<std::string>() == "none") return {};
        return ArtPaint::Solid(ParseColor(fill, palette, place, field + ".fill"));
    }
    if (!fill.is_object()) place.Fail(field + ".fill", "expected a colour or a gradient");
    const bool linear = fill.contains("linear");
    // With neither key present this is null, which the array test below rejects. The conditional
    // yields a temporary copy, kept alive by the reference.
    const json& stops = linear ? fill["linear"] : fill.value("radial", json());
    if (!stops.is_array() || stops.size() < 2)
        place.Fail(field + ".fill", "a gradient needs \"linear\" or \"radial\" with two or more colours");
    ArtPaint paint;
    paint.kind = linear ? ArtPaint::Kind::Linear : ArtPaint::Kind::Radial;
    for (const auto& c : stops) paint.stops.push_back(ParseColor(c, palette, place, field + ".fill"));
    Vector2 lo, hi;
    // These bounds leave rotation out. For the rect [10, 20, 40, 60] they are (10, 20) to (50,
    // 80), so a linear gradient runs by default from (30, 20) to (30, 80), and a radial one starts
    // at (30, 50) with radius 30, half the longer side.
    shape.Bounds(lo, hi);
    if (linear) {
        // Top to bottom of the shape unless told otherwise.
        paint.from = fill.contains("from") ? Point(fill["from"], place, field + ".fill.from")
                                           : Vector2{(lo.x + hi.x) * 0.5f, lo.y};
        paint.to =
            fill.contains("to") ? Point(fill["to"], place, field + ".fill.to") : Vector2{(lo.x + hi.x) * 0.5f, hi.y};
    } else {
        paint.from = fill.contains("center") ? Point(fill["center"], place, field + ".fill.center") : (lo + hi) * 0.5f;
        paint.radius = fill.contains("radius") ? Number(fill, "radius", 1.0f, place, field + ".fill")
                                               : std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f;
    }
    return paint;
}

// The shape is parsed before the fill, which needs its bounds. "outlineWidth" is read only when
// there is an "outline".
ArtStroke ParseStroke(const json& s, const json& palette, const Place& place, const std::string& field) {
    if (!s.is_object()) place.Fail(field, "a shape is an object");
    ArtStroke stroke;
    stroke.shape = ParseShape(s, place, field);
    stroke.shape.rotationDegrees = Number(s, "rotate", 0.0f, place, field);
    stroke.fill = ParseFill(s, stroke.shape, palette, place, field);
    if (s.contains("outline")) {
        stroke.outlineColor = ParseColor(s["outline"], palette, place, field + ".outline");
        stroke.outlineWidth = Number(s, "outlineWidth", 3.0f, place, field);
    }
    // The edge blur is at least one pixel; smaller values are raised to 1.
    stroke.softness = std::max(1.0f, Number(s, "soft", 1.0f, place, field));
    stroke.erase = Flag(s, "erase", false, place, field + ".erase");
    return stroke;
}

// Later values replace earlier ones of the same name, so the order of calls sets the priority.
// Anything but an object is ignored, which keeps the merged palette an object.
void MergeInto(json& palette, const json& more) {
    if (!more.is_object()) return;
    for (const auto& [key, value] : more.items()) palette[key] = value;
}

}  // namespace

// The book is created at the first call and shared by all callers, so recipes from one load can
// serve as bases for a later one.
ArtRecipeBook& ArtRecipeBook::Instance() {
    static ArtRecipeBook book;
    return book;
}

// Turns the JSON library's exceptions into ContentError. There is no rollback: recipes stored
// before the faulty one stay in the book.
std::vector<std::string> ArtRecipeBook::Add(const json& file, const std::string& fileName) {
    try {
        return AddRecipes(file, fileName);
    } catch (const json::exception& error) {
        // A value of a type no check above expected: still the file's fault, never a crash.
        throw ContentError(fileName, "", "", std::string("unexpected value: ") + error.what());
    }
}

Sprite& ArtRecipeBook::Draw(const std::string& name) {
    try {
        return DrawSprite(name);
    } catch (const json::exception& error) {
        const auto target = targets_.find(name);
        // Looks the recipe up again only to name its file. That is the file of the sprite's own
        // recipe, even when the bad value was inherited from a base.
        const auto recipe = target == targets_.end() ? recipes_.end() : recipes_.find(target->second.recipe);
        const std::string file = recipe == recipes_.end() ? "art" : recipe->second.file;
        throw ContentError(file, "sprite " + name, "", std::string("unexpected value: ") + error.what());
    }
}

std::vector<std::string> ArtRecipeBook::AddRecipes(const json& file, const std::string& fileName) {
    if (!file.is_object() || !file.contains("sprites") || !file["sprites"].is_array()) {
        throw ContentError(fileName, "", "sprites", "an art file needs a \"sprites\" list");
    }
    const json palette = file.value("palette", json::object());
    // The sets are stored before the sprites are read, because VariantsOf looks them up by name in
    // the loop below. A recipe can therefore use a set from its own file or from a file added
    // earlier.
    if (file.contains("variantSets")) {
        if (!file["variantSets"].is_object()) throw ContentError(fileName, "", "variantSets", "expected an object");
        for (const auto& [key, set] : file["variantSets"].items()) variantSets_[key] = set;
    }
    std::vector<std::string> made;
    for (size_t i = 0; i < file["sprites"].size(); ++i) {
        const json& recipe = file["sprites"][i];
        if (!recipe.is_object() || !recipe.contains("name") || !recipe["name"].is_string()) {
            throw ContentError(fileName, "sprites[" + std::to_string(i) + "]", "name", "a recipe needs its \"name\"");
        }
        const std::string name = recipe["name"].get<std::string>();
        // A recipe with a name already in use replaces the earlier one.
        recipes_[name] = Recipe{recipe, fileName, palette};
        // The flag is read from the recipe itself and not from its bases, so extending an abstract
        // recipe still makes a sprite.
        if (Flag(recipe, "abstract", false, Place{fileName, name}, "abstract")) continue;
        const json variants = VariantsOf(recipes_[name]);
        if (variants.is_null()) {
            targets_[name] = Target{name, json()};
            made.push_back(name);
            continue;
        }
        // A recipe "hero" with variants "Low" and "High" makes "hero_Low" and "hero_High" but no
        // plain "hero". An empty variants object makes no sprite at all.
        for (const auto& [key, variant] : variants.items()) {
            std::string target = name + "_" + key;
            targets_[target] = Target{name, variant};
            made.push_back(std::move(target));
        }
    }
    return made;
}

// Null means that the recipe has no "variants", which AddRecipes tells apart from an empty object.
// Only the recipe's own description is read, so variants are not inherited.
json ArtRecipeBook::VariantsOf(const Recipe& recipe) const {
    const Place place{recipe.file, recipe.description["name"].get<std::string>()};
    if (!recipe.description.contains("variants")) return json();
    const json& variants = recipe.description["variants"];
    if (variants.is_object()) return variants;
    if (variants.is_string()) {
        const auto it = variantSets_.find(variants.get<std::string>());
        if (it == variantSets_.end()) place.Fail("variants", "no variant set \"" + variants.get<std::string>() + "\"");
        return it->second;
    }
    place.Fail("variants", "expected an object of variants or the name of a variant set");
}

// Walks from the recipe up to its root base and then reverses the list, so that callers can apply
// it in order and let later entries win. The pointers refer to entries of `recipes_`, which a
// std::map does not move when others are inserted.
std::vector<const ArtRecipeBook::Recipe*> ArtRecipeBook::Chain(const std::string& name) const {
    std::vector<const Recipe*> chain;
    std::string current = name;
    while (true) {
        const auto it = recipes_.find(current);
        if (it == recipes_.end()) {
            // The last recipe collected is the one whose "extends" named the missing recipe, so
            // its file is reported. The list is empty only when the starting recipe itself is
            // missing.
            const Recipe* child = chain.empty() ? nullptr : chain.back();
            throw ContentError(child ? child->file : "art", "sprite " + name, "extends",
                               "refers to recipe \"" + current + "\", which does not exist");
        }
        chain.push_back(&it->second);
        // A loop never reaches a recipe without "extends", so length is the test: 16 recipes are
        // allowed and the 17th throws.
        if (chain.size() > kMaxDepth) {
            throw ContentError(it->second.file, "sprite " + name, "extends", "the chain of bases loops or is too long");
        }
        const json& description = it->second.description;
        if (!description.contains("extends")) break;
        if (!description["extends"].is_string()) {
            throw ContentError(it->second.file, "sprite " + current, "extends", "expected a recipe name");
        }
        current = description["extends"].get<std::string>();
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// The name must be one that Add returned, since `at` throws std::out_of_range for others. Settings
// are collected over the whole chain before any shape is drawn, so inherited shapes already use
// the child's colours and those of the variant.
Sprite& ArtRecipeBook::DrawSprite(const std::string& name) {
    const Target& target = targets_.at(name);
    const std::vector<const Recipe*> chain = Chain(target.recipe);
    json palette = json::object();
    // Each stays null until a recipe in the chain sets it.
    json size, pivot, unitsPerPixel, scale, offset;
    for (const Recipe* recipe : chain) {
        // A child's value replaces its base's and does not multiply it: a base with scale 2 and a
        // child with scale 3 draw everything at 3.
        if (recipe->description.contains("scale")) scale = recipe->description["scale"];
        if (recipe->description.contains("offset")) offset = recipe->description["offset"];
        // The file palette goes in before the recipe's own, so the recipe wins within its file. A
        // child's file palette still overrides the palettes of its base.
        MergeInto(palette, recipe->filePalette);
        MergeInto(palette, recipe->description.value("palette", json::object()));
        if (recipe->description.contains("size")) size = recipe->description["size"];
        if (recipe->description.contains("pivot")) pivot = recipe->description["pivot"];
        if (recipe->description.contains("unitsPerPixel")) unitsPerPixel = recipe->description["unitsPerPixel"];
    }
    // The variant's colours are merged last and win over the whole chain. Besides these, only its
    // "shapes" are used.
    if (target.variant.is_object()) MergeInto(palette, target.variant.value("palette", json::object()));

    const Place place{chain.back()->file, name};
    if (size.is_null()) place.Fail("size", "a recipe (or its base) needs its \"size\": [w, h]");
    const auto wh = Numbers(size, 2, place, "size", "[w, h]");
    const int width = WholeNumber(wh[0], 1, kMaxSide, place, "size");
    const int height = WholeNumber(wh[1], 1, kMaxSide, place, "size");

    ArtCanvas canvas(width, height);
    // `file` is passed separately from the sprite's name so that an error in an inherited shape
    // points to the file that holds it.
    const auto drawShapes = [&](const json& shapes, const std::string& file) {
        if (shapes.is_null()) return;
        const Place at{file, name};
        if (!shapes.is_array()) at.Fail("shapes", "expected a list of shapes");
        for (size_t i = 0; i < shapes.size(); ++i) {
            canvas.Draw(ParseStroke(shapes[i], palette, at, "shapes[" + std::to_string(i) + "]"));
        }
    };
    // Drawn before SetPlacement, so "scale" and "offset" do not touch it. Only the sprite's own
    // recipe is asked for a backdrop, not its bases.
    drawShapes(chain.back()->description.value("backdrop", json()), chain.back()->file);
    float placementScale = 1.0f;
    if (!scale.is_null()) {
        if (!scale.is_number() || scale.get<float>() <= 0.0f) place.Fail("scale", "expected a number above 0");
        placementScale = scale.get<float>();
    }
    canvas.SetPlacement(placementScale, offset.is_null() ? Vector2{} : Point(offset, place, "offset"));
    // Base shapes come first, so a child paints over them and the variant's shapes land on top of
    // both.
    for (const Recipe* recipe : chain) drawShapes(recipe->description.value("shapes", json()), recipe->file);
    if (target.variant.is_object()) drawShapes(target.variant.value("shapes", json()), chain.back()->file);

    // The sprite is passed to the library only after the last check, so a recipe that fails leaves
    // no half-made sprite there. Without "pivot" or "unitsPerPixel" the Sprite keeps its own
    // defaults.
    auto sprite = std::make_unique<Sprite>(name, width, height);
    sprite->SetPixels(width, height, canvas.ToBytes());
    if (!pivot.is_null()) sprite->pivot = Point(pivot, place, "pivot");
    if (!unitsPerPixel.is_null()) {
        if (!unitsPerPixel.is_number()) place.Fail("unitsPerPixel", "expected a number");
        sprite->unitsPerPixel = unitsPerPixel.get<float>();
    }
    return SpriteLibrary::Add(std::move(sprite));
}

}  // namespace engine
