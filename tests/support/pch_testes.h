// Precompiled header of the test binaries: the one every target has, plus
// the test frameworks and the widgets the window tests drive.
#pragma once
#include "cmake/pch.h"
#ifdef __cplusplus
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <atomic>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>
#include "tests/support/UImpressaoQt.h"
#endif
