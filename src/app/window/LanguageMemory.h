// The window's language as chosen in the information window, kept between runs in the window's
// settings file.
#pragma once

#include "app/window/Translation.h"

#include <optional>

namespace korvelin::window {

// The language last chosen; none at first or when the file holds no language it knows.
std::optional<InterfaceLanguage> rememberedLanguage();
void rememberLanguage(InterfaceLanguage language);

}  // namespace korvelin::window
