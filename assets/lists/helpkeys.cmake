# SPDX-License-Identifier: MIT
# The help windows, the credits and the define-keys screen.
list(APPEND VASKEL_IMAGES
    GameHelp/backgroundPicture GameHelp/donePicture
    DesignerHelp/backgroundPicture DesignerHelp/donePicture
    DefineKeysHelp/backgroundPicture DefineKeysHelp/donePicture
    OrganizerHelp/backgroundPicture OrganizerHelp/donePicture
    CreditsWindow/backgroundPicture CreditsWindow/donePicture
    DefineKeysWindow/backgroundPicture DefineKeysWindow/donePicture DefineKeysWindow/helpPicture
    DefineKeysWindow/resetPicture DefineKeysWindow/arrowPicture)
