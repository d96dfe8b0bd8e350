#pragma once
// The return run's service path: the titles that moved in a period are asked
// of the bank's boleto service instead of read from a file, and each one goes
// through the run's occurrence handlers. Bank 0097 answers through its SOAP
// service (FConsultaCredisis); every other integrated bank through the boleto
// service controller (FConsultaBoletosAPI). Also the window-less checks of
// the service tab's agency, account and period.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class TConexaoBanco;
class TProcessaRetornoBO;
struct TFiltroServicoRetorno;
struct TParamremServico;

// Registers both paths in the return window's table of services ("0097" and
// "*"). Called once when the program starts (and by the tests).
void PRegistraServicosBoleto();

// The run must have begun (PIniciaProcessamento); the caller finishes or
// cancels it. Bank 0097: false without a PARAMREM row (silently), on an error
// list of the bank (shown), or when the account is not found; true with
// nothing processed on a document that is neither titles nor errors; an error while asking or processing raises EErro
// with its prefix ("Erro ao consultar boleto(s)" ...).
bool FConsultaCredisis(TProcessaRetornoBO& bo, const TFiltroServicoRetorno& filtro);
// Other banks: false when the controller refuses the configuration (it said
// why), when the service answered no page, or on an error (shown).
bool FConsultaBoletosAPI(TProcessaRetornoBO& bo, const TFiltroServicoRetorno& filtro);

// The account of a service answer (bank, agency and the agreement the run
// put in the title): the file frame's account check; false after its message.
bool FValidaContaServico(TProcessaRetornoBO& bo, const TFiltroServicoRetorno& filtro, const QString& codEmpresa);

// The agency and account rows of PARAMREM for a branch (CODBANCO, AGENCIA, CONTA).
struct TAgenciaContaServico {
  QString CodBanco, Agencia, Conta;
};
QList<TAgenciaContaServico> FAgenciasContasServico(TConexaoBanco* conexao, const QString& codEmpresa);
// The agencies of a bank and the accounts of an agency, in order and without repeats.
QStringList FAgenciasDoBanco(const QList<TAgenciaContaServico>& linhas, const QString& codBanco);
QStringList FContasDaAgencia(const QList<TAgenciaContaServico>& linhas, const QString& codBanco,
                             const QString& agencia);

// The service tab's fields as the run's check sees them.
struct TFiltrosServicoTela {
  QString agencia, conta;
  QStringList agencias, contas;            // the entries shown
  QString dataIni, dataFim;                // "dd/mm/yyyy" or blank ("  /  /    ")
  bool dataIniHabilitada = true, dataFimHabilitada = true;
  QDateTime agora = QDateTime::currentDateTime();
};
// Which field failed, and the warning to show.
enum class TCampoFiltroServico { Nenhum, Agencia, Conta, DataIni, DataFim };
struct TResultadoFiltrosServico {
  bool ok = true;
  TCampoFiltroServico campo = TCampoFiltroServico::Nenhum;
  QString mensagem;
  QString dataIni, dataFim;  // as they end (a blank date becomes today)
};
// The checks in the run's order: agency, account, start date, end date; the
// first that fails stops.
TResultadoFiltrosServico FValidaFiltrosServico(const TFiltrosServicoTela& tela);
// One field's check, as leaving it with Enter runs it (the end date checks
// the start date first).
TResultadoFiltrosServico FValidaCampoServico(const TFiltrosServicoTela& tela, TCampoFiltroServico campo);

// The window's "&Configurações" button: enabled only with the others and for
// the users ADMIN and MESTRE.
bool FConfiguracoesHabilitado(bool habilitado, const QString& usuario);
