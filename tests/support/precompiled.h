#pragma once
// Headers nearly every test includes, parsed once per build instead of once per test file
// (precompiled by CMake for altura_tests). Tests still include what they use themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "support/test_engine.h"
