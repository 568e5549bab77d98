/*
 * Turns a consent status into fixed text for the log; a value outside the four enumerators also
 * reads "Unknown".
 */
#include "services/consent/ConsentTypes.h"

namespace services {

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

}  // namespace services
