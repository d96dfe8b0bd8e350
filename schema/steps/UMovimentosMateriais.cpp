#include "schema/steps/UMovimentosMateriais.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"
#include <QFile>

static void mvm_iniciaRecursos() { Q_INIT_RESOURCE(materiais); }

const QString kExcecaoMvGeralMatNaoEncontrada =
  QString::fromUtf8("Exceção MvGeralMat01: Não encontrou a movimentação na MvGeralMat !");
const QString kExcecaoCodMatNaoCadastrado = QString::fromUtf8("Exceção Materiais01: Código do Material não cadastrado !");

const QStringList& FObjetosMovimentosMateriais()
{
  static const QStringList objetos = {
    QStringLiteral("PFILTRO_REPROCESSA_MVGERALMAT"), QStringLiteral("PCALC_ESTA_PC_PMA_MVGERALMAT"),
    QStringLiteral("PGRAVA_EST_PC_PM_COMPMAT"),      QStringLiteral("PREPROCESSA_MVGERALMAT"),
    QStringLiteral("PGRAVA_MVGERALMAT"),             QStringLiteral("MVGERALMAT_BI0"),
    QStringLiteral("MVGERALMAT_AI0"),                QStringLiteral("MVGERALMAT_AU0"),
    QStringLiteral("MVGERALMAT_AD0")};
  return objetos;
}

QString FTextoObjetoMovimentosMateriais(const QString& nome)
{
  mvm_iniciaRecursos();
  QFile f(QStringLiteral(":/materiais/") + nome.toUpper() + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Objeto de movimentação de materiais desconhecido: ") + nome);
  return QString::fromUtf8(f.readAll());
}

namespace {

qint64 mvm_maiorSequencia(TUtilsAtualizaBD& m)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT MAX(SEQUENCIA) AS MAIOR FROM MVGERALMAT"));
  q.Open();
  return q.FieldByName(QStringLiteral("MAIOR")).AsLargeInt();
}

} // namespace

void PCriaObjetosMovimentosMateriais(TUtilsAtualizaBD& m, const QString&, bool)
{
  // Each failure has been reported by the helper that met it and does not
  // stop the rest of the update.
  if (!m.FVerificaExiste({}, QStringLiteral("MVGERALMAT"), tvTabela) ||
      !m.FVerificaExiste({}, QStringLiteral("COMPMATERIAL"), tvTabela))
    return;
  try {
    const bool novo = !m.FVerificaExiste(QStringLiteral("G_SEQUENCIA"), {}, tvGenerator);
    m.fbAtualizaGenerator(QStringLiteral("G_SEQUENCIA"), novo ? mvm_maiorSequencia(m) : 0);
  } catch (const EErro&) {
  }
  try {
    m.fbAtualizaException(QStringLiteral("NAO_ENCONTROU_MVGERALMAT"), kExcecaoMvGeralMatNaoEncontrada);
  } catch (const EErro&) {
  }
  try {
    m.fbAtualizaException(QStringLiteral("NAO_ACHOU_CODMAT"), kExcecaoCodMatNaoCadastrado);
  } catch (const EErro&) {
  }
  // The procedures of the ledger are listed under the routine that creates
  // them; each trigger under its own name.
  for (const QString& nome : FObjetosMovimentosMateriais()) {
    const QString titulo = nome.startsWith(QLatin1Char('P')) ? QStringLiteral("PCriaProceduresMvGeralMat")
                                                              : QStringLiteral("Criação de ") + nome;
    try {
      m.PExecutaSQL(FTextoObjetoMovimentosMateriais(nome), titulo, false);
    } catch (const EErro&) {
    }
  }
  try {
    if (m.FVerificaExiste({}, QStringLiteral("PARAMAT"), tvTabela)) {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM PARAMAT"));
      q.Open();
      if (q.IsEmpty())
        m.PExecutaSQL(QStringLiteral("INSERT INTO PARAMAT DEFAULT VALUES"), QStringLiteral("Criação da linha de PARAMAT"),
                      false);
    }
  } catch (const EErro&) {
  }
}

void PInsereMateriaisAvulsos(TUtilsAtualizaBD& m)
{
  TConsulta existe(m.conexao());
  existe.setSQL(QStringLiteral("SELECT 1 FROM MATERIAIS WHERE CODMAT = :PCODMAT"));
  TConsulta insere(m.conexao());
  insere.setSQL(QStringLiteral("INSERT INTO MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, ATIVO) "
                               "VALUES (:PCODMAT, :PDESCRICAO, 'UN', 'UN', 'S')"));
  for (int i = 1; i <= 30; ++i) {
    const QString numero = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    const QString codigo = QStringLiteral("M000") + numero;
    existe.ParamByName(QStringLiteral("PCODMAT")).setAsString(codigo);
    existe.Open();
    const bool ja = !existe.IsEmpty();
    existe.Close();
    if (ja) continue;
    insere.ParamByName(QStringLiteral("PCODMAT")).setAsString(codigo);
    insere.ParamByName(QStringLiteral("PDESCRICAO")).setAsString(QStringLiteral("~MATERIAL AVULSO ") + numero);
    insere.ExecSQL();
  }
}
