#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Procedural art: sprites drawn at start-up from recipe files (content/art/*.json) into the
// SpriteLibrary. A file holds
//   "palette":     { "ink": "#2B2233", ... }           colours by name for the whole file
//   "variantSets": { "grades": { "Low": {...}, ... } }  named sets of variants
//   "sprites":     [ recipe, ... ]
// and a recipe
//   "name": "chibi01", "size": [w, h], "pivot": [0.5, 0], "unitsPerPixel": 0.01,
//   "extends": "chibi_base"      starts from another recipe (its shapes first),
//   "abstract": true             only a base for others, no sprite of its own,
//   "palette": {...}             overrides colours by name,
//   "variants": {...} or "SET"   makes NAME_VARIANT sprites, each a palette and extra shapes,
//   "shapes": [ shape, ... ]     drawn in order over the transparent picture,
//   "scale": 2, "offset": [x, y] places every inherited and own shape (x 2, then moved),
//   "backdrop": [ shape, ... ]   drawn first, unplaced (an illustration's background).
// A shape is one of {"circle": [cx, cy, r]}, {"ellipse": [cx, cy, rx, ry]},
// {"rect": [x, y, w, h], "radius": r}, {"polygon": [[x, y], ...]},
// {"line": [x1, y1, x2, y2], "width": w}, {"star": [cx, cy, outer, inner, points]},
// {"text": "#", "at": [cx, cy], "size": px, "bold": true}, in pixels from the top-left, with
// "fill" (a colour, or {"linear": [colours], "from": [x, y], "to": [x, y]} or
// {"radial": [colours], "center": [x, y], "radius": r}; none when absent), "outline" (a
// colour), "outlineWidth" (pixels, 3 by default), "soft" (edge blur, pixels), "rotate"
// (degrees clockwise) and "erase" (cut out). Colours are "#RRGGBB", "#RRGGBBAA" or palette
// names, optionally "name*0.8" (darker or lighter) and "name@0.5" (more transparent).
class ArtRecipes {
public:
    // Draws every recipe of every *.json file in `folder` (in name order; a recipe may extend
    // one from any of them). Returns the number of sprites made; 0 (logged) when the folder
    // is missing. Throws ContentError naming the file, the recipe and the field.
    static int LoadAll(const std::filesystem::path& folder);
    // LoadAll, taking the painted sprites from the art cache in `cacheFolder` (ArtCache)
    // when it holds these recipes painted with these fonts by this painter; otherwise (no
    // file, another key, a damaged file) painting them and writing the cache anew. Every
    // recipe is still read and checked, and a changed recipe changes the key, so a broken
    // recipe throws ContentError as it does without a cache. A cache that cannot be read or
    // written is logged and never stops the load. An empty `cacheFolder` uses no cache.
    // The key covers this folder's recipes only, so they must not extend recipes loaded
    // from elsewhere before (start-up loads this folder first, into an empty book).
    static int LoadAll(const std::filesystem::path& folder, const std::filesystem::path& cacheFolder);
    // Draws the recipes of one file, which may extend recipes loaded before. Throws
    // ContentError.
    static int LoadFile(const std::filesystem::path& file);
    // Draws the recipes of JSON text as if read from a file called `fileName`.
    static int LoadText(const std::string& text, const std::string& fileName);
};

}  // namespace engine
