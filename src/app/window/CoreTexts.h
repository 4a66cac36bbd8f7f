// The processing core's notices and reports as the window words them: in Czech exactly as the
// core writes them, in English through the window's translation.
#pragma once

#include "workflow/Session.h"

#include <QString>

#include <cstdint>
#include <string>

namespace korvelin::window {

// A notice of the core ("Není načten soubor!"), translated when the translation knows it.
QString noticeText(const std::string& notice);
// "Kresba končí před příkazem "XX" (příkaz č. 3, bajt 12), který program nezná."
QString stopText(const InterpretationStop& stop, StopIn where);
// "1700 z 1720 otvorů leží mimo výkres.", with the noun agreeing with its number.
QString holesOutsideText(std::int64_t outside, std::int64_t holes);

}  // namespace korvelin::window
