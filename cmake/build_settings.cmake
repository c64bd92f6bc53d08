# Checks of the build settings, so a bad value stops the configure step instead
# of surprising a player. Also run by the tests with cmake -P.

# The ad network issues keys of 48 lowercase hexadecimal characters.
function(bf_check_ad_key var)
  string(LENGTH "${${var}}" length)
  if(NOT length EQUAL 48 OR NOT "${${var}}" MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "${var} must be 48 lowercase hexadecimal characters (it has ${length} characters)")
  endif()
endfunction()

# A page address the game opens must be a plain http(s) address: nothing a browser
# could take for an option, nothing that ends the C string it becomes.
function(bf_check_web_address var)
  if(NOT "${${var}}" MATCHES "^https?://[-A-Za-z0-9._~:/?#@!$&'()*+,;=%]+$")
    message(FATAL_ERROR "${var} must be an http:// or https:// address without spaces or quotes")
  endif()
endfunction()
