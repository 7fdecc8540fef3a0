-- The factory parameters. src/core/parameters/parameterrows.cpp tells which word each number is.

CREATE TABLE sysparam (name TEXT PRIMARY KEY, value TEXT);
INSERT INTO sysparam VALUES
    -- The product is inspected 0.3 s after the mould has opened, and the mould 1.5 s after that.
    ('trigInDelay', '3 15 5 5 5 5 5 5'),
    ('exposeTime', '30 30 30 30'),
    ('sharp', '0 0 0 0'),
    ('contrast', '100 100 100 100'),
    ('adjustPlus', '8 8 8 8'),
    -- The Standard function; two-sided moulds use both sides.
    ('numFailDetect', '0 2 0 0 1 0 0 0'),
    ('numAllDetect', '100 100 100 100 100 100 100 100'),
    ('isPswUsed', '0'),
    ('password', ''),
    -- Product detection and position correction on, 2 re-detections, 50 OK pictures, automatic regions offered.
    ('system1', '0 1 0 0 0 0 2 50 1'),
    -- 10 templates, 200 NG pictures, pulses of 0.5 s, English, the screen always on, no input time-out.
    ('system2', '0 10 3 200 5 5 0 0 0 0 0 0 1 0 8000 0 12 0'),
    -- Defect, ignore and position regions; a login lasts 5 minutes.
    ('system3', '0 0 0 1 0 1 1 0 300 0 0'),
    ('system4', '0 3 100'),
    ('system5', '30 30 8 8 0 0 100 100 0 0 0 0 0'),
    -- Statistics on.
    ('system6', '30 30 8 8 0 0 100 100 0 1 0 0'),
    -- The first serial port, grey cameras, manual snapshots offered, no output inverted.
    ('system7', '0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0'),
    -- Multi-detection: two stages, on the mould-open and the ejector-back inputs.
    ('system8', '2 0 1 2 3 4 5 6 7 0 0 0 0 0 0 0 0 0 0 0'),
    ('system9', '0 1 -1 -1 -1 -1 -1 -1 0 0 100 100 100 100 100 100 100 100 0 0'),
    ('system10', '0 3 6 8 10 11 12 13 0 1 2 3 4 5 6 7 1 1 1 1'),
    ('system11', '0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1'),
    ('system12', '0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0');

-- The regions, one table per camera: none yet in any of the eight detections.
CREATE TABLE cammer0 (name TEXT PRIMARY KEY, value TEXT);
WITH RECURSIVE detections(number) AS (SELECT 0 UNION ALL SELECT number + 1 FROM detections WHERE number < 7)
INSERT INTO cammer0 SELECT 'detect' || number, '0 0 0 0 0 0 0 0 0' FROM detections;

CREATE TABLE cammer1 (name TEXT PRIMARY KEY, value TEXT); INSERT INTO cammer1 SELECT * FROM cammer0;
CREATE TABLE cammer2 (name TEXT PRIMARY KEY, value TEXT); INSERT INTO cammer2 SELECT * FROM cammer0;
CREATE TABLE cammer3 (name TEXT PRIMARY KEY, value TEXT); INSERT INTO cammer3 SELECT * FROM cammer0;
CREATE TABLE cammer4 (name TEXT PRIMARY KEY, value TEXT); INSERT INTO cammer4 SELECT * FROM cammer0;
CREATE TABLE cammer5 (name TEXT PRIMARY KEY, value TEXT); INSERT INTO cammer5 SELECT * FROM cammer0;
CREATE TABLE cammer6 (name TEXT PRIMARY KEY, value TEXT); INSERT INTO cammer6 SELECT * FROM cammer0;
CREATE TABLE cammer7 (name TEXT PRIMARY KEY, value TEXT); INSERT INTO cammer7 SELECT * FROM cammer0;
