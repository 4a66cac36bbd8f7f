// The mask scale of the setting box Edit1, read by both mask renders and the drill layer.
#pragma once

#include "platform/Convert.h"
#include "platform/Errors.h"
#include "state/Settings.h"

#include <string>

namespace korvelin {

// 100 / scale, the quotient formed in extended precision and stored as a double. Throws
// ConvertError for a text that is no integer and Error("Floating point division by zero") for 0.
inline double maskScaleDivisor(const std::string& scaleText)
{
    return withSubject(ErrorSubject::Kind::Box, box::Scale, [&] {
        const std::int32_t scale = strToInt(scaleText);
        if (scale == 0)
            throw Error("Floating point division by zero");
        return static_cast<double>(100.0L / scale);
    });
}

}  // namespace korvelin
