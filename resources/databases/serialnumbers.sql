-- The serial number of the camera in each slot; "0" for none.

CREATE TABLE sysparam (name TEXT PRIMARY KEY, value TEXT);
WITH RECURSIVE slots(number) AS (SELECT 0 UNION ALL SELECT number + 1 FROM slots WHERE number < 7)
INSERT INTO sysparam SELECT 'serialNB' || number, '0' FROM slots;
