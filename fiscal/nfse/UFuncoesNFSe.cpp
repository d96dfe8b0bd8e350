/*
 * Reads branch parameters, runs bound statements and drives the progress window for the NFS-e
 * routines. The parameter readers go through FBuscaCampo, which composes its SQL from the names
 * listed in fnBuscas; FTipoNotaNFSe adds two steps, text to number and number to tag. PAbreNFSe
 * and PExecutaNFSe share fnPrepara and differ in how they run the statement. The progress routines
 * work on the one global FrmProgressoNFSE, in the order show, message, close.
 */
#include "fiscal/nfse/UFuncoesNFSe.h"
#include "fiscal/nfse/UDadosNFSe.h"
#include "fiscal/nfse/UFrmProgressoNFSE.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/email/UProgressoNFSE.h"
#include <QCoreApplication>
#include <QFile>
#include <QLabel>

namespace {

// The lookups served: table, its columns, and the key columns accepted.
struct TBuscaPermitida {
  const char* tabela;
  QStringList campos;
  QStringList chaves;
};

// Names must be entered here in upper case with single blanks, because fnNaLista brings the
// requested name to that form before comparing.
const QList<TBuscaPermitida>& fnBuscas()
{
  static const QList<TBuscaPermitida> buscas = {
    {"PARANFE", {QStringLiteral("LOG"), QStringLiteral("URLCONSZIVINFORMATICA"), QStringLiteral("IMPRIMEVENCIMENTOSDANFE")},
     {QStringLiteral("CODEMPRESA")}},
    {"PARANFSE",
     {QStringLiteral("PREFEITURA"), QStringLiteral("TIPOAMBIENTE"), QStringLiteral("TIMEOUT"),
      QStringLiteral("PORTALFISCAL"), QStringLiteral("DIRETORIOXML")},
     {QStringLiteral("CODEMPRESA")}},
    {"FILIAIS", {QStringLiteral("CGC")}, {QStringLiteral("CODEMPRESA")}},
    {"NFECERT", {QStringLiteral("TEXTOCERTIFICADO")},
     {QStringLiteral("CODEMPRESA"), QStringLiteral("CODEMPRESA || SERIALHD")}},
  };
  return buscas;
}

// The canonical text of a name of the list (blanks around and letter case aside).
QString fnNaLista(const QStringList& lista, const QString& nome)
{
  // Inner runs of blanks shrink to one but are not removed: "codempresa  ||  serialhd" matches the
  // listed key, "codempresa||serialhd" does not.
  const QString n = nome.simplified().toUpper();
  for (const QString& l : lista)
    if (l == n) return l;
  return {};
}

TFrmProgressoNFSE* fnProgresso() { return qobject_cast<TFrmProgressoNFSE*>(FrmProgressoNFSE.data()); }

} // namespace

QString FBuscaCampo(TConexaoBanco* conexao, const QString& tabela, const QString& campo, const QString& valorChave,
                    const QString& campoChave)
{
  const QString t = tabela.trimmed().toUpper();
  for (const TBuscaPermitida& b : fnBuscas()) {
    if (t != QLatin1String(b.tabela)) continue;
    const QString coluna = fnNaLista(b.campos, campo);
    const QString chave = campoChave.trimmed().isEmpty() ? QString() : fnNaLista(b.chaves, campoChave);
    // A key column that was given but is not listed must end in the error below. Treated as empty,
    // it would drop the WHERE and return the first row of the whole table, possibly another
    // branch's.
    if (coluna.isEmpty() || (!campoChave.trimmed().isEmpty() && chave.isEmpty())) break;
    TConsulta q(conexao);
    // Table and column names cannot be bound as parameters, so they are joined into the text; this
    // holds only because each has been matched against the list first.
    QString sql = QStringLiteral(" SELECT ") + coluna + QStringLiteral(" FROM ") + t;
    if (!chave.isEmpty()) sql += QStringLiteral(" WHERE ") + chave + QStringLiteral(" = :PVALORCHAVE");
    q.setSQL(sql);
    if (!chave.isEmpty()) q.ParamByName(QStringLiteral("PVALORCHAVE")).setAsString(valorChave);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
  }
  throw EErro(QStringLiteral("Consulta não permitida: %1.%2.").arg(tabela.trimmed(), campo.trimmed()));
}

namespace {
void fnPrepara(TConsulta& q, const QString& sql, const TValoresNFSe& valores)
{
  // Closing first lets the same query object be used again for another statement.
  q.Close();
  q.setSQL(sql);
  for (const auto& v : valores) {
    // The test is for exactly QMetaType::Int; a 64-bit integer in the variant is bound as text.
    if (v.second.typeId() == QMetaType::Int) q.ParamByName(v.first).setAsInteger(v.second.toInt());
    else q.ParamByName(v.first).setAsString(v.second.toString());
  }
}
} // namespace

void PAbreNFSe(TConsulta& consulta, const QString& sql, const TValoresNFSe& valores)
{
  fnPrepara(consulta, sql, valores);
  consulta.Open();
}

void PExecutaNFSe(TConsulta& consulta, const QString& sql, const TValoresNFSe& valores)
{
  fnPrepara(consulta, sql, valores);
  consulta.ExecSQL();
}

QString FParametroLogNFe(TConexaoBanco* conexao, const QString& codEmpresa)
{
  return FBuscaCampo(conexao, QStringLiteral("PARANFE"), QStringLiteral("LOG"), codEmpresa, QStringLiteral("CODEMPRESA"));
}

int FPrefeituraNFSe(TConexaoBanco* conexao, const QString& codEmpresa)
{
  return conv::textoParaInteiro(
    FBuscaCampo(conexao, QStringLiteral("PARANFSE"), QStringLiteral("PREFEITURA"), codEmpresa, QStringLiteral("CODEMPRESA"))
      .trimmed());
}

QString FTagPrefeituraNFSe(int prefeitura)
{
  static const char* const tags[] = {"BH", "SP", "RJ", "Campinas", "MOC", "NL"};
  // The range check guards the array index; its limit of 6 must follow the number of tags.
  return prefeitura >= 0 && prefeitura < 6 ? QString::fromLatin1(tags[prefeitura]) : QString();
}

QString FTipoNotaNFSe(TConexaoBanco* conexao, const QString& codEmpresa)
{
  return FTagPrefeituraNFSe(FPrefeituraNFSe(conexao, codEmpresa));
}

QString FDiretorioPrograma() { return FPastaPrograma(); }

QString FArquivoIniNFSe() { return FDiretorioPrograma() + QStringLiteral("ZIV_NFSe.ini"); }

QString FDiretorioXSDNFSe() { return FDiretorioPrograma() + QStringLiteral("nfse_xsd"); }

void PApagaArquivo(const QString& caminho)
{
  if (!caminho.isEmpty() && QFile::exists(caminho)) QFile::remove(caminho);
}

void PFormataCamposValor(TDadosNFSe& dados)
{
  for (TDadosNFSe::TColuna& c : dados.colunas())
    if (c.tipo == TDadosNFSe::TTipo::Real) c.formato = QStringLiteral("##,###,##0.00");
}

void PMostraProgressoNFSe()
{
  // A window still open is reused, so repeated calls do not pile up windows.
  if (!FrmProgressoNFSE) FrmProgressoNFSE = new TFrmProgressoNFSE;
  FrmProgressoNFSE->show();
}

void PMensagemProgressoNFSe(const QString& texto)
{
  TFrmProgressoNFSE* f = fnProgresso();
  if (!f) return;
  f->LbMensagem()->setText(texto);
  // repaint() draws at once instead of queuing a paint event, which would wait while the caller's
  // work holds the event loop.
  f->repaint();
  QCoreApplication::processEvents();
}

void PFechaProgressoNFSe()
{
  QWidget* f = FrmProgressoNFSE.data();
  if (!f) return;
  // The global is cleared before the window goes, because its destructor processes events: a
  // routine run from there finds no window instead of one half destroyed.
  FrmProgressoNFSE = nullptr;
  f->close();
  delete f;
}
