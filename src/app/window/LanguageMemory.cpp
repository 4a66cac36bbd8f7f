/*
 * Translates between the interface language and a short code kept under one settings key.
 */
#include "app/window/LanguageMemory.h"

#include "app/window/SettingsFile.h"

namespace korvelin::window {

namespace {

// The key and the codes below are what existing settings files hold; changing one forgets choices
// already stored.
const QString Key = QStringLiteral("window/language");
const QString Czech = QStringLiteral("cs");
const QString English = QStringLiteral("en");

}  // namespace

std::optional<InterfaceLanguage> rememberedLanguage()
{
    const QString value = settingsFile().value(Key).toString();
    if (value == Czech)
        return InterfaceLanguage::Czech;
    if (value == English)
        return InterfaceLanguage::English;
    // An absent key reads as an empty string and ends here too.
    return std::nullopt;
}

void rememberLanguage(InterfaceLanguage language)
{
    settingsFile().setValue(Key, language == InterfaceLanguage::English ? English : Czech);
}

}  // namespace korvelin::window
