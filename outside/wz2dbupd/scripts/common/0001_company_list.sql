-- Client companies of the installation: one row per company with the path of its database file.
CREATE TABLE KANYOTBL (
  KANYOCD INTEGER NOT NULL,
  PATH VARCHAR(260),
  PRIMARY KEY (KANYOCD)
);
