-- Transfers of employees between departments (one row per transfer, no history). Deleting a
-- department asks it whether any employee was ever moved there.
CREATE TABLE STIDOU (
  MEMID INTEGER NOT NULL,
  IDOUDATE DATE,
  BUKAID INTEGER,
  TYPEID INTEGER,
  POSITIONID INTEGER,
  JIGYOSHOID INTEGER
);
