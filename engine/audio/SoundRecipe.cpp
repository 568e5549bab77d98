/*
 * Turns the JSON of a recipe file into SoundRecipe values, checking each field as it is read.
 * ParseSoundRecipes walks the list of sounds, ReadRecipe reads one sound and ReadLayer one of its
 * layers. A Place travels down through these calls so that Fail can say where a bad value sits.
 * The first fault throws, so a caller gets the complete list in file order or nothing.
 */
#include "engine/audio/SoundRecipe.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"

namespace engine {

namespace {

// The file name is held by reference, so the string given must outlive the Place. The sound is
// filled in once its name has been read.
struct Place {
    const std::string& file;
    std::string sound;
};

[[noreturn]] void Fail(const Place& place, const std::string& field, const std::string& message) {
    throw ContentError(place.file, place.sound.empty() ? "" : "sound \"" + place.sound + "\"", field, message);
}

// A missing field gives the fallback, which is not range-checked; a present one must lie from
// lowest to highest, both ends included. A NaN would slip past both comparisons, hence the
// separate test for a finite value.
float ReadNumber(const nlohmann::json& object, const char* field, float fallback, float lowest, float highest,
                 const Place& place) {
    const auto it = object.find(field);
    if (it == object.end()) return fallback;
    if (!it->is_number()) Fail(place, field, "expected a number");
    const float value = it->get<float>();
    if (!std::isfinite(value) || value < lowest || value > highest) {
        Fail(place, field, "expected a number from " + std::to_string(lowest) + " to " + std::to_string(highest));
    }
    return value;
}

SoundLayer::Wave ReadWave(const nlohmann::json& layer, const Place& place) {
    const auto it = layer.find("wave");
    if (it == layer.end()) return SoundLayer::Wave::Sine;
    const std::string name = it->is_string() ? it->get<std::string>() : "";
    if (name == "sine") return SoundLayer::Wave::Sine;
    if (name == "square") return SoundLayer::Wave::Square;
    if (name == "triangle") return SoundLayer::Wave::Triangle;
    if (name == "saw") return SoundLayer::Wave::Saw;
    if (name == "noise") return SoundLayer::Wave::Noise;
    // Fail does not return, so the function needs no value here. Only a missing wave defaults to a
    // sine; an unknown one is an error.
    Fail(place, "wave", "expected sine, square, triangle, saw or noise");
}

// "A4" = 440 Hz; letters C to B, an optional '#' or 'b', an octave 0 to 8.
float NoteHz(const std::string& note, const Place& place) {
    // Semitones above the C of the same octave, indexed by the letter's distance from 'A': A is 9,
    // C is 0.
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') Fail(place, "note", "expected a note such as C5 or F#4");
    int semitone = kSemitones[note[0] - 'A'];
    size_t at = 1;
    if (note[at] == '#') ++semitone, ++at;
    else if (note[at] == 'b') --semitone, ++at;
    // Exactly one digit must end the text, so "C10" is refused. For "C#" the length test fails
    // first and the missing digit is not looked at.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8')
        Fail(place, "note", "expected a note such as C5 or F#4");
    const int octave = note[at] - '0';
    // C5 gives 0 - 9 + 12 = 3 semitones above A4, about 523 Hz. An accidental may cross the
    // octave: Cb4 gives -10, the same as B3.
    const int fromA4 = semitone - 9 + (octave - 4) * 12;
    return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

SoundLayer ReadLayer(const nlohmann::json& json, const Place& place) {
    if (!json.is_object()) Fail(place, "layers", "expected an object for each layer");
    SoundLayer layer;
    layer.wave = ReadWave(json, place);
    // The note is read first because it only sets the fallback for both ends of the glide; an
    // authored "from" or "to" replaces it.
    if (const auto note = json.find("note"); note != json.end()) {
        if (!note->is_string()) Fail(place, "note", "expected a note such as C5 or F#4");
        layer.fromHz = layer.toHz = NoteHz(note->get<std::string>(), place);
    }
    layer.fromHz = ReadNumber(json, "from", layer.fromHz, 1.0f, 20000.0f, place);
    // Without "to", an authored "from" holds for the whole layer: "from": 988 alone stays at 988
    // Hz, even beside a note. With a note and only "to", the layer glides from the note to that
    // pitch.
    layer.toHz = ReadNumber(json, "to", json.contains("from") ? layer.fromHz : layer.toHz, 1.0f, 20000.0f, place);
    layer.at = ReadNumber(json, "at", 0.0f, 0.0f, 30.0f, place);
    layer.length = ReadNumber(json, "length", layer.length, 0.001f, 30.0f, place);
    layer.volume = ReadNumber(json, "volume", 1.0f, 0.0f, 1.0f, place);
    layer.attack = ReadNumber(json, "attack", layer.attack, 0.0f, 30.0f, place);
    layer.release = ReadNumber(json, "release", layer.release, 0.0f, 30.0f, place);
    layer.decay = ReadNumber(json, "decay", 0.0f, 0.0f, 30.0f, place);
    return layer;
}

SoundRecipe ReadRecipe(const nlohmann::json& json, const std::string& fileName) {
    Place place{fileName, ""};
    if (!json.is_object()) Fail(place, "sounds", "expected an object for each sound");
    const auto name = json.find("name");
    if (name == json.end() || !name->is_string() || name->get<std::string>().empty()) {
        Fail(place, "name", "expected the sound's name");
    }
    SoundRecipe recipe;
    // The name goes into the place too, so later errors in this sound, its layers included, can
    // name it.
    recipe.name = place.sound = name->get<std::string>();
    recipe.peak = ReadNumber(json, "peak", recipe.peak, 0.01f, 1.0f, place);
    recipe.seconds = ReadNumber(json, "seconds", 0.0f, 0.0f, 30.0f, place);
    if (const auto loop = json.find("loop"); loop != json.end()) {
        if (!loop->is_boolean()) Fail(place, "loop", "expected true or false");
        recipe.loop = loop->get<bool>();
    }
    const auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array() || layers->empty())
        Fail(place, "layers", "expected a list of layers");
    for (const nlohmann::json& layer : *layers) recipe.layers.push_back(ReadLayer(layer, place));
    return recipe;
}

}  // namespace

// An empty list of sounds is accepted and gives an empty result, whereas a sound with an empty
// list of layers is refused.
std::vector<SoundRecipe> ParseSoundRecipes(const nlohmann::json& file, const std::string& fileName) {
    const Place place{fileName, ""};
    if (!file.is_object()) Fail(place, "", "is not a JSON object");
    const auto sounds = file.find("sounds");
    if (sounds == file.end() || !sounds->is_array()) Fail(place, "sounds", "expected a list of sounds");
    std::vector<SoundRecipe> recipes;
    for (const nlohmann::json& sound : *sounds) {
        SoundRecipe recipe = ReadRecipe(sound, fileName);
        // The new recipe is compared with those already accepted, so a repeated name is caught at
        // its second use.
        for (const SoundRecipe& earlier : recipes) {
            if (earlier.name == recipe.name) Fail(Place{fileName, recipe.name}, "name", "is used by two sounds");
        }
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}

}  // namespace engine
