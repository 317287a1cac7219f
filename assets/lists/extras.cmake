# SPDX-License-Identifier: MIT
# The Extras menu, the map set choice, the save and resume windows and the
# Yes/No question and the message box.
list(APPEND VASKEL_IMAGES
    ExtrasMenu/backgroundPicture
    ExtrasMenu/loadGamePicture ExtrasMenu/saveGamePicture ExtrasMenu/levelMapSetPicture
    ExtrasMenu/designLevelsPicture ExtrasMenu/organizeLevelsPicture ExtrasMenu/closePicture
    ExtrasMenu/highScoresPicture ExtrasMenu/helpPicture ExtrasMenu/creditsPicture ExtrasMenu/defineKeysPicture
    ExtrasMenu/displayFitPicture ExtrasMenu/display1xPicture ExtrasMenu/display2xPicture ExtrasMenu/display3xPicture
    ExtrasMenu/displayWholePicture ExtrasMenu/displayFillPicture
    MapSetChooser/backgroundPicture MapSetChooser/newMapSetPicture MapSetChooser/selectPicture MapSetChooser/cancelPicture
    MapSetChooser/exportPicture MapSetChooser/importPicture
    SaveGameWindow/backgroundPicture SaveGameWindow/savePicture SaveGameWindow/cancelPicture
    ResumeGameWindow/backgroundPicture ResumeGameWindow/resumePicture ResumeGameWindow/cancelPicture ResumeGameWindow/deletePicture
    QuestionWindow/backgroundPicture QuestionWindow/yesPicture QuestionWindow/noPicture
    MessageWindow/backgroundPicture MessageWindow/okPicture)
