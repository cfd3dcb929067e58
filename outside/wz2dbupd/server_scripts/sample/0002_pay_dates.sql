-- The sample's pay dates in a server company database, as the embedded sample has them: salary on
-- the 25th of each month of the processing year, bonuses on the 10th of June and December; December's
-- are open, every earlier one closed in turn (renew numbers 2 to 13, the June bonus between May and June).
INSERT INTO SHIKYUBI (ID, SUPM, SUPDATE, BONUSDIV, SYSID, RENEWNO)
  SELECT m + 1, CAST(SYSTEMYEAR + make_interval(months => m) AS date),
         CAST(SYSTEMYEAR + make_interval(months => m, days => 24) AS date), '1', 1,
         CASE WHEN m = 11 THEN 2147483647 WHEN m < 5 THEN m + 2 ELSE m + 3 END
  FROM KANYO, generate_series(0, 11) AS m WHERE EXTRACTNO = 2147483647;

INSERT INTO SHIKYUBI (ID, SUPM, SUPDATE, BONUSDIV, SYSID, RENEWNO)
  SELECT 13 + b, CAST(SYSTEMYEAR + make_interval(months => 5 + 6 * b) AS date),
         CAST(SYSTEMYEAR + make_interval(months => 5 + 6 * b, days => 9) AS date), '2', 1,
         CASE WHEN b = 0 THEN 7 ELSE 2147483647 END
  FROM KANYO, generate_series(0, 1) AS b WHERE EXTRACTNO = 2147483647;
