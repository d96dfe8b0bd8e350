#pragma once
// What the individual liquidation windows share (payables "Liquidação
// Individual" and receivables "Liquidação Simples"): the columns of a row
// read as the windows show them, the operation type with its integration
// switches, the logged branch and the movement date.
#include <QDate>
#include <QString>
#include <initializer_list>

class EBancoDados;
class QCheckBox;
class QLineEdit;
class QWidget;
class TComboLookup;
class TConsulta;
class TConexaoBanco;

// The column of the current row trimmed (empty, 0 or a null date when the
// query is empty, the column is missing or null).
QString lqCampo(const TConsulta& q, const char* nome);
double lqValor(const TConsulta& q, const char* nome);
QDate lqDataCampo(const TConsulta& q, const char* nome);

// A statement refused because another transaction holds or changed the row
// (deadlock, lock conflict, update conflict, a cash day's balance row made
// by the other meanwhile): the other workstation won.
bool lqConflitoDeBloqueio(const EBancoDados& e);
// A statement that met its row deleted by another transaction which
// committed while it waited (the engine's "cannot update erased record"):
// the row is gone, as when another workstation changed it.
bool lqRegistroApagado(const EBancoDados& e);
// The same, or two postings to one account's month made at once: the later
// one finds the month balance (SALDOSCB) written by the other. The operation
// that lost may run again in a new transaction.
bool lqConflitoSaldoContabil(const EBancoDados& e);
// The one test of every posting that writes the cash book (MOVIMEN): the
// liquidations (individual, batch, with cheques) and their reversals run
// again, in a new transaction, whatever statement of theirs met one of the
// races above; what they show when every attempt lost is their own text,
// never the engine's.
bool lqConflitoAoGravarMovimento(const EBancoDados& e);
// Attempts of an operation that lost such a race, and the pause between them.
constexpr int kLqTentativasSaldoContabil = 3;
void lqPausaAntesDeRepetir();
// The reason given when such a race was lost on every attempt: the rows were
// held by another workstation, nothing was changed by it.
QString lqMotivoRegistroEmUso();

// An active operation type the logged user may use, read by its code
// (zero-padded to 3); `achou` false when there is none.
struct TOperacaoLiquidacao {
  bool achou = false;
  QString tpOperacao, intBan, intCxa, intPreData, codBanco, codAgen, conta;
};
TOperacaoLiquidacao FLeOperacaoLiquidacao(TConexaoBanco* conexao, const QString& codigo);

// The logged branch (EmpresaAtual when the session has none) and the
// movement date (DataMovAtual when the session has none).
QString FFilialLiquidacao();
QDate FDataMovimentoLiquidacao();

// The three integration switches ("Integração c/ Caixa", "Integração
// Bancária", "Integração com Pré-Datados"); they come and go with the
// operation type and keep their room while hidden, so no field moves.
void lqCriaChavesIntegracao(QWidget* pai, QCheckBox*& caixa, QCheckBox*& bancos, QCheckBox*& preData);

// A masked field is never squeezed below its mask.
void lqLarguraDaMascara(std::initializer_list<QLineEdit*> campos);

// A field of the window by its object name: a maximum length when above 0,
// upper case when asked; and a look-up list.
QLineEdit* lqEdit(QWidget* pai, const char* nome, int tamanho = 0, bool maiusculas = false);
TComboLookup* lqLista(QWidget* pai, const char* nome);
