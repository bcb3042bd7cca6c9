// SPDX-License-Identifier: GPL-3.0-or-later
// The memory of a process and all its descendants (the web engine's helpers, LibreOffice), as
// the benchmarks report it.
#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <utility>

namespace bench {

// Proportional set size of a process and all its descendants, in MiB, with their count.
inline std::pair<double, int> TreePss(qint64 nRoot) {
    QMap<qint64, QList<qint64>> children;
    for (const QString& strPid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool bOk = false;
        const qint64 nPid = strPid.toLongLong(&bOk);
        if (!bOk) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(nPid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1) children[fields[1].toLongLong()].append(nPid);
    }
    double dKb = 0;
    int nCount = 0;
    QList<qint64> todo{nRoot};
    while (!todo.isEmpty()) {
        const qint64 nPid = todo.takeFirst();
        todo += children.value(nPid);
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(nPid));
        if (!rollup.open(QIODevice::ReadOnly)) continue;
        ++nCount;
        for (const QByteArray& l : rollup.readAll().split('\n'))
            if (l.startsWith("Pss:")) dKb += l.mid(4).trimmed().split(' ').first().toDouble();
    }
    return {dKb / 1024.0, nCount};
}

} // namespace bench
