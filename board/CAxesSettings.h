// The coordinate-system settings that clearing the board reads. The view keeps them between
// uses; the coordinate-system dialog edits the same members.
#pragma once

struct CAxesSettings {
    int m_nAxesMode = 1; // 0 trigonometric axes, 1 axes with a chosen centre
    int m_bBlackAxes = 0;
    int m_bHideAxes = 0;
    int m_bShowCoords = 0; // ticks and labels in the black look
};
