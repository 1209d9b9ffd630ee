#pragma once
// A small module form for driving the main window's openers: five tab
// pages, the data control bound to the overview's record and the base's
// record buttons. What happens to it is written into a ProbeLog that outlives it.

#include "services/kit/ModuleCatalogue.h"

#include <QVariant>

class OverviewSource;

struct ProbeLog {
    int opened = 0;
    int page = -1;                      // tab page shown when the form opened
    OverviewSource* overview = nullptr; // what the factory handed in
    QVariant firstField;                // of the record the form opened on
    bool previewRequested = false;
    bool eventsRanInUnload = false;     // see frmProbe::Form_Unload
};

// Registers the probe (form name "frmProbe") as the area's module form.
void RegisterProbeForm(modules::Area area, ProbeLog& log);
