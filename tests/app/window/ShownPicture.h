// What a widget over the drawing view shows once the view is painted from pictures made for its
// zoom: reduced pictures are made on other threads, so the grab waits for that state.
#pragma once

#include "app/window/DrawingView.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace korvelin::window::test {

inline QImage grabWhenReady(DrawingView& view, QWidget& shown)
{
    // Waits for the state, not for a time: the limit only ends a test that would hang.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.ready(); }, 60000)) << "the reduced pictures were never made";
    return shown.grab().toImage();
}

inline QImage grabWhenReady(DrawingView& view)
{
    return grabWhenReady(view, view);
}

}  // namespace korvelin::window::test
