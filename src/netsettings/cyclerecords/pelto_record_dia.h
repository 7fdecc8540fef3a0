// The cycle records' dialog: what their lines say about machine and product, and a table to leaf through them.
#pragma once

#include "netsettings/netdialog.h"

class Pelto_Record_Manager;
class Pelto_Record_Model;

class Pelto_Record_Dia : public NetDialog {
    Q_OBJECT

public:
    explicit Pelto_Record_Dia(QWidget* parent = nullptr);

    // Hands the edited settings to the record manager, and has it store them.
    [[nodiscard]] bool save();

private:
    QLayout* createProductionRow();
    QLayout* createAddressRow();
    QWidget* createTable();
    QLayout* createPagingRow();
    Edit* createField(const char* name, const QString& value, Edit::Flags flags) const;
    void uploadlines();

    Pelto_Record_Manager& m_records;
    Pelto_Record_Model* m_model;
    Edit* m_machine = nullptr;
    Edit* m_product = nullptr;
    Edit* m_cavities = nullptr;
    QLabel* m_address = nullptr;
};
