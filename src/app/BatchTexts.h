// The batch command's report lines in the language of the user's locale: English, or Czech for a
// Czech locale, worded as the window words the same things. The help and usage errors stay
// English, as do the failures' own messages, which the window shows as they are too; in Czech a
// line of advice follows them (BatchAdvice.h).
#pragma once

#include "drill/FormatInUse.h"
#include "workflow/GerberSource.h"
#include "workflow/Session.h"

#include <cstdint>
#include <string>

namespace korvelin {

enum class BatchLanguage { English, Czech };

// LC_ALL, then LC_MESSAGES, then LANG: the first set and not empty decides, Czech for a value
// starting with "cs", English for any other and when none is set.
BatchLanguage batchLanguage(const char* lcAll, const char* lcMessages, const char* lang);
// The same, read from this process's environment.
BatchLanguage batchLanguageOfEnvironment();

class BatchTexts {
public:
    explicit BatchTexts(BatchLanguage language) : czech_(language == BatchLanguage::Czech) {}

    bool czech() const { return czech_; }

    std::string warning() const;  // "warning: ", before a warning's text
    std::string written(const std::string& path) const;
    std::string drillRead(DrillUnit unit, const FormatInUse& format) const;
    std::string fullHpglHint() const;  // after a stop the full HPGL mode would read on
    std::string holesOutside(std::int64_t outside, std::int64_t holes) const;
    std::string aligned(const AlignmentResult& found, MaskLayer layer) const;
    std::string gerberPlotted(const GerberFigures& figures) const;
    std::string narrowPlaces(const GerberFigures& figures) const;  // empty when there are none
    std::string gerberStop(int line, const std::string& command, const std::string& reason) const;
    std::string tool(const std::string& number) const;  // a tool named as a failure's subject
    std::string tryHelp() const;

private:
    bool czech_;
};

}  // namespace korvelin
