#pragma once

#include <filesystem>
#include <string>

namespace services {

// Reads the stand-in SDKs' behaviour from a JSON file (content/services.json, and a run's
// --services FILE on top) and applies it. Every key is optional:
//   {"ads": {"initializeSeconds": 0.1, "paid": {"micros": 1500, "currency": "USD"}, "seed": 1,
//            "formats": {"interstitial": {"fillRate": 1, "loadSeconds": 0.5, "showSeconds": 5,
//                                         "noFillText": "No fill."}, ...}},
//    "consent": {"required": false},
//    "push": {"dependencies": "available"},
//    "review": {"requestError": "none", "missingInfo": false},
//    "platform": {"applicationIdentifier": "com.example.game", "storePage": "https://..."}}
// Format names: banner, interstitial, rewarded, rewarded-interstitial, app-open.
class ServicesConfig {
public:
    // Applies the file; returns an error text naming the file and the key ("" when applied).
    // Nothing is applied from a file with an error, nor from one that is not a regular file
    // or is over a megabyte (refused unread).
    static std::string ApplyFile(const std::filesystem::path& file);
    // Applies JSON text; `origin` names it in errors.
    static std::string ApplyText(const std::string& text, const std::string& origin);
};

}  // namespace services
