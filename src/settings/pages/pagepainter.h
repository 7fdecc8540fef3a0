// What the settings screen paints itself: the background, the headings and captions, and the title band.
#pragma once

#include <QString>

class QPainter;
class SettingsPages;

// In simple display only the heading is painted, so that the live picture shows through.
void paintSettingsScreen(QPainter& painter, const SettingsPages& pages, int camera, const QString& serialText);
