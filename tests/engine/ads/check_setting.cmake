# cmake -DVAR=name -DVALUE=value -P check_setting.cmake: fails as the configure step would.
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/build_settings.cmake)
set(${VAR} "${VALUE}")
if(VAR STREQUAL "BRICKFALL_AD_APP_KEY")
  bf_check_ad_key(${VAR})
else()
  bf_check_web_address(${VAR})
endif()
