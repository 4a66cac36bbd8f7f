// Files the window's timing tools write into a scratch folder.
#pragma once

#include <QSize>
#include <QTemporaryDir>

#include <string>

namespace korvelin::window {

// Writes `bytes` as `name` in `folder`; returns its path.
std::string writeFile(const QTemporaryDir& folder, const char* name, const std::string& bytes);

// A BMP picture of `size`: a black 40 x 40 block every 200 pixels on white. Returns its path.
std::string writeBlockPicture(const QTemporaryDir& folder, QSize size);

}  // namespace korvelin::window
