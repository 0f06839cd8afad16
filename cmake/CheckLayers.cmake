# Fails when a source folder includes a folder above it (docs/architecture.md lists the layers).
# Run: cmake -DSOURCE_DIR=<repo>/src -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.24)
set(game_subsystems board chains input bonuses persistence services look)
set(above_content screens scenes automation launch)
# folder -> the folders it must not include
set(forbidden_platform ${game_subsystems} content ${above_content})
foreach(folder IN LISTS game_subsystems)
  set(forbidden_${folder} content ${above_content})
endforeach()
# The bonus panel and the bonus tile are interface panels built with the screens' widgets and dialog.
list(REMOVE_ITEM forbidden_bonuses screens)
# The house advertisement draws its card with the screens' UiFactory; closing the rate panel shows
# the victory popup again.
set(known_exceptions services/ads/HouseAdsBackend.cpp services/review/RatePanel.cpp)
set(forbidden_content ${above_content})
set(forbidden_screens scenes automation launch)
set(forbidden_scenes automation launch)
set(forbidden_automation launch)

set(faults "")
foreach(folder platform ${game_subsystems} content screens scenes automation)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" target "${line}")
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      if(target IN_LIST forbidden_${folder} AND NOT shown IN_LIST known_exceptions)
        string(APPEND faults "  ${shown}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes that reach up a layer:\n${faults}")
endif()
