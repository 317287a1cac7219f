# SPDX-License-Identifier: MIT
# The level browser and the level organizer (drawn by tools/artgen/ScreensBrowser.cpp).
list(APPEND VASKEL_IMAGES
    LevelBrowser/backgroundPicture LevelBrowser/selectPicture LevelBrowser/cancelPicture
    LevelBrowser/thumbDiggableFloorPicture LevelBrowser/thumbSolidFloorPicture
    LevelBrowser/thumbLadderPicture LevelBrowser/thumbRopePicture LevelBrowser/thumbTrapDoorPicture
    LevelBrowser/thumbHiddenLadderPicture LevelBrowser/thumbTreasurePicture
    LevelBrowser/thumbGuardPicture LevelBrowser/thumbVaskelPicture
    LevelBrowser/markSolvedPicture LevelBrowser/markTestedPicture LevelBrowser/markNotTestedPicture
    OrganizerWindow/backgroundPicture OrganizerWindow/donePicture OrganizerWindow/cancelPicture OrganizerWindow/deletePicture
    OrganizerWindow/resetPicture OrganizerWindow/helpPicture OrganizerWindow/copyPicture OrganizerWindow/movePicture
    OrganizerWindow/renamePicture OrganizerWindow/removeSetPicture)
