/*
 * Nested scopes show that the previous module state returns when the inner scope ends, whether at
 * its closing brace or as an exception unwinds the block.
 */
#include "filter/module_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ModuleStateScope, MakesTheStateCurrentAndPutsBackThePrevious) {
  ModuleState host{"host"};
  ModuleStateScope outer(&host);
  {
    ModuleStateScope inner(PluginModuleState());
    EXPECT_EQ(CurrentModuleState(), PluginModuleState());
  }
  EXPECT_EQ(CurrentModuleState(), &host);
}

TEST(ModuleStateScope, RestoresWhenAnExceptionLeaves) {
  ModuleState host{"host"};
  // The outer scope gives a known state to come back to.
  ModuleStateScope outer(&host);
  EXPECT_THROW(
      {
        ModuleStateScope inner(PluginModuleState());
        throw std::runtime_error("library failed");
      },
      std::runtime_error);
  EXPECT_EQ(CurrentModuleState(), &host);
}

}  // namespace
