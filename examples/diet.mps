* A small diet model: choose servings of five foods at least cost
* so that calories, protein and vitamin C reach their minimums.
NAME          DIET
ROWS
 N  COST
 G  CALORIES
 G  PROTEIN
 G  VITC
 L  BREAD
COLUMNS
    OATS      COST         0.30   CALORIES     110.
    OATS      PROTEIN      4.0    VITC         0.0
    CHICKEN   COST         2.40   CALORIES     205.
    CHICKEN   PROTEIN      32.0
    EGGS      COST         0.50   CALORIES     160.
    EGGS      PROTEIN      13.0
    MILK      COST         0.60   CALORIES     160.
    MILK      PROTEIN      8.0    VITC         2.0
    ORANGE    COST         0.45   CALORIES     62.
    ORANGE    PROTEIN      1.2    VITC         70.0
    BREAD     COST         0.25   CALORIES     80.
    BREAD     PROTEIN      3.0    BREAD        1.0
RHS
    RHS       CALORIES     2000.  PROTEIN      55.
    RHS       VITC         75.    BREAD        6.
BOUNDS
 UP BND       OATS         4.
 UP BND       CHICKEN      3.
 UP BND       EGGS         2.
 UP BND       MILK         8.
 UP BND       ORANGE       6.
 UP BND       BREAD        10.
ENDATA
