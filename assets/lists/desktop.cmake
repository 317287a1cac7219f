# SPDX-License-Identifier: MIT
# The program's icon (drawn by tools/artgen/ScreensDesktop.cpp), installed for
# the desktop's menus and set on the game's windows.
list(APPEND VASKEL_IMAGES Desktop/vaskel Desktop/vaskel-64)
