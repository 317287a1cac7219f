# SPDX-License-Identifier: MIT
# The level designer and its report window.
list(APPEND VASKEL_IMAGES
    DesignerWindow/backgroundPicture
    DesignerWindow/selectMapSetPicture DesignerWindow/newPicture DesignerWindow/loadEditPicture DesignerWindow/copyPicture
    DesignerWindow/savePicture DesignerWindow/playPicture DesignerWindow/donePicture DesignerWindow/helpPicture DesignerWindow/clearPicture
    DesignerWindow/arrowPicture DesignerWindow/emptyTilePicture DesignerWindow/diggableFloorPicture
    DesignerWindow/nonDiggableFloorPicture DesignerWindow/ladderPicture DesignerWindow/ropePicture DesignerWindow/trapDoorPicture
    DesignerWindow/hiddenLadderPicture DesignerWindow/treasureChestPicture DesignerWindow/guardPicture DesignerWindow/vaskelPicture
    LevelReport/backgroundPicture LevelReport/donePicture)
