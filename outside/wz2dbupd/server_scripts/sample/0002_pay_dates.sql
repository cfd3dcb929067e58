-- The sample's open pay dates in a server company database, as the embedded sample has them:
-- salary on the 25th of each month of the processing year, bonuses on the 10th of June and December.
INSERT INTO SHIKYUBI (ID, SUPM, SUPDATE, BONUSDIV, SYSID, RENEWNO)
  SELECT m + 1, CAST(SYSTEMYEAR + make_interval(months => m) AS date),
         CAST(SYSTEMYEAR + make_interval(months => m, days => 24) AS date), '1', 1, 2147483647
  FROM KANYO, generate_series(0, 11) AS m WHERE EXTRACTNO = 2147483647;

INSERT INTO SHIKYUBI (ID, SUPM, SUPDATE, BONUSDIV, SYSID, RENEWNO)
  SELECT 13 + b, CAST(SYSTEMYEAR + make_interval(months => 5 + 6 * b) AS date),
         CAST(SYSTEMYEAR + make_interval(months => 5 + 6 * b, days => 9) AS date), '2', 1, 2147483647
  FROM KANYO, generate_series(0, 1) AS b WHERE EXTRACTNO = 2147483647;
