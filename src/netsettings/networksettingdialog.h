// The network settings screen: the network cards on the left; on the right the add-on settings, a ping tool and the
// way to the cycle records. Whoever runs it calls slotUpdateQLX when it was accepted.
#pragma once

#include "uikit/ccomp_dialogframe.h"

class NetworkSettingDialog : public CComp_DialogFrame {
    Q_OBJECT

public:
    explicit NetworkSettingDialog(QWidget* parent = nullptr);
    ~NetworkSettingDialog() override;

    // Stores the add-on settings and restarts the link with them.
    void slotUpdateQLX();
};
