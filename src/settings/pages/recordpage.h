// The operation-record page: a list of days, and the log of the chosen one, newest line first.
#pragma once

#include "core/database.h"

#include <QWidget>

#include <memory>

class QListWidget;
class QListWidgetItem;
class QSqlTableModel;
class QTableView;

class RecordPage : public QWidget {
    Q_OBJECT

public:
    explicit RecordPage(QWidget* screen);
    ~RecordPage() override;

protected:
    // It lists the days anew each time, and holds no database while it is hidden.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void UpdateRecord(const QListWidgetItem* day);
    QSqlDatabase openDay(const QListWidgetItem* day);
    void fitTable();
    void dropModel();

    QListWidget* m_days;
    QTableView* m_table;
    Database m_archive{"dbList"};
    std::unique_ptr<QSqlTableModel> m_model;
};
