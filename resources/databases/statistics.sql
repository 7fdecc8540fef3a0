-- The counts of one production day. A row "C<camera>_D<detection>" holds 24 hourly OK counts in value1 and 24 NG counts
-- in value2, each followed by a blank. Camera 8 and detection 8 are the sums over all of them.
CREATE TABLE resstatistics (name TEXT PRIMARY KEY, value1 TEXT, value2 TEXT);

WITH RECURSIVE
    numbers(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM numbers WHERE n < 8),
    zeros(hours) AS (VALUES ('0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 '))
INSERT INTO resstatistics
SELECT 'C' || camera.n || '_D' || detection.n, hours, hours
FROM numbers AS camera, numbers AS detection, zeros
ORDER BY camera.n, detection.n;
