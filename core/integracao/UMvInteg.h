#pragma once
// The rows queued in MVINTEG for the outside integration program each time a
// register or movement row is included ("I"), changed ("A") or deleted ("E"):
// table, key, action and the whole current record serialised into text slots
// of at most 250 characters (values between double quotes joined by "#").
//
// The writers write whenever they are called: the callers decide, by the
// integration switch (IntegracaoAtiva, PARACAD.USARINTEG = "S") and their own
// integration parameters, whether a row is due. A record that does not fit in
// the slots the statement offers is refused with an error: nothing of it is
// ever dropped.
#include <QString>
#include <QStringList>

class TConsulta;
class TConexaoBanco;

// The insert statement the windows give the query and SQL writers.
extern const QString kSqlInsereMvInteg;

// How the writers serialise and cut a record.
struct TSlotsMvInteg {
  QStringList campos;   // the slots, in order ("" for an empty slot)
  QString excedente;    // what did not fit, when an overflow is allowed
  bool coube = true;    // false when something did not fit
};

// Value text of a field: floating point as 16 digits with four implied
// decimals; integers likewise when `inteiroComoReal`, as plain text
// otherwise; booleans "True"/"False"; other types their text cut to 250.
// Text blobs give no value (the writers skip them).
QString FValorMvInteg(TConsulta& origem, int campo, bool inteiroComoReal);
// Serialises the current record (or, for an empty dataset, empty values) into
// `quantidade` slots; with `comExcedente`, once the slots are full the rest
// accumulates in the overflow.
TSlotsMvInteg FSerializaMvInteg(TConsulta& origem, int quantidade, bool inteiroComoReal, bool comExcedente);

// True when no part of the key that is followed by ";" is blank.
bool FChaveMvIntegValida(const QString& chave);

// The classic query form: DATA the workstation's date and time, ALIAS the
// source's connection name in capitals, five slots, CAMPO5 and the CAMPO6
// overflow (a blob) bound only when the insert names them.
bool PGravaMvIntegQuery(const QString& tabela, const QString& chave, const QString& acao, TConsulta& origem,
                        const QString& nomeOrigem, TConsulta& insercao);
// The SQL form: DATA today's date, ALIAS "DBORVALIS", five slots (CAMPO5 when
// named), no overflow.
bool PGravaMvIntegSql(const QString& tabela, const QString& chave, const QString& acao, TConsulta& origem,
                      const QString& nomeOrigem, TConsulta& insercao);
// The table form: appends a row on the connection with DT_MOVIMENTO the
// movement date (DataMovAtual), ALIAS the source's connection name in
// capitals, three slots.
bool PGravaMvInteg(const QString& tabela, const QString& chave, const QString& acao, TConsulta& origem,
                   const QString& nomeOrigem, TConexaoBanco* conexao);
