/*
 * Checks, loads and stores the options of material entries and the CT-e import settings, which are
 * layout versions that each own a list of XSD files. The free functions work on the configuration
 * in memory and return either nothing or a refusal that carries the message, the row and the
 * column to point at. PSalva ties it all together: it drops blank rows, runs those checks, takes a
 * lock in the database, looks for versions stored by others and then writes everything in one
 * transaction. The caller's configuration receives the new codes only after the writes have
 * succeeded. Where the connection already has a transaction open, the methods join it and leave
 * the commit to its owner.
 */
#include "purchasing/entry/UConfigEntMat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/bd/UTransacao.h"
#include "schema/steps/ULinhasIniciais.h"
#include "schema/steps/UConfiguracaoCTe.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <functional>

namespace entmat {

namespace {

// Empty text passes, so callers test for it separately. The number of points is not looked at:
// "1.2.3" passes here and is refused by the pattern in FValidaVersoesLayout.
bool ce_digitosEPonto(const QString& t)
{
  for (const QChar ch : t)
    if (!ch.isDigit() && ch != u'.') return false;
  return true;
}

// A version that still has file rows is not blank even when both of its texts are, so blank files
// must be removed before this is asked.
bool ce_vazia(const TVersaoCTe& v)
{
  return v.versaoLayout.trimmed().isEmpty() && v.diretorioXsd.trimmed().isEmpty() && v.xsds.empty();
}

bool ce_vazio(const TXsdCTe& x) { return x.ordem.trimmed().isEmpty() && x.nomeXsd.trimmed().isEmpty(); }

// `versao` and `xsd` are zero-based positions in the lists, not database codes; an `xsd` of -1
// points at the version row itself.
TRecusaConfCTe ce_recusa(const QString& mensagem, int versao, int xsd, TColunaConfCTe coluna)
{
  TRecusaConfCTe r;
  r.mensagem = mensagem;
  r.versao = versao;
  r.xsd = xsd;
  r.coluna = coluna;
  return r;
}

// QDir joins the name to the folder, but a name that is already an absolute path comes back
// unchanged and the folder is then ignored.
QString ce_arquivo(const TVersaoCTe& v, const TXsdCTe& x)
{
  return QDir(v.diretorioXsd.trimmed()).filePath(x.nomeXsd.trimmed());
}

// The order as a number, so "01" and "1" are the same order. Text that is not an integer, or does
// not fit in one, gives 0.
int ce_ordem(const TXsdCTe& x)
{
  bool ok = false;
  const int n = x.ordem.trimmed().toInt(&ok);
  return ok ? n : 0;
}

} // namespace

QString FNormalizaVersao(const QString& versao)
{
  const QString t = versao.trimmed();
  // Malformed or empty text goes back trimmed but otherwise as typed, so the checks still see what
  // the user wrote. Well-formed text is only ever lengthened: "10" becomes "10.0", while "3.000"
  // already has more than four characters and stays distinct from "3.00".
  if (t.isEmpty() || !ce_digitosEPonto(t) || t.count(u'.') > 1 || t.startsWith(u'.') || t.endsWith(u'.')) return t;
  // Filled on the right with zeros up to four characters ("3.0" is "3.00").
  // A version typed without its point keeps its value: "3" is "3.00", not
  // "3000", which no CT-e declares.
  QString r = t.contains(u'.') ? t : t + QStringLiteral(".0");
  while (r.size() < 4) r += u'0';
  return r;
}

// Checks one version row; `i` must be a valid position. The configuration is not const because a
// version with a foreign character is erased from its cell, which `celulaLimpa` reports to the
// caller so that the screen can follow.
TChecagemConfCTe FValidaLinhaVersao(TConfiguracaoCTe& c, int i)
{
  TVersaoCTe& v = c.versoes[size_t(i)];
  const QString versao = v.versaoLayout.trimmed();
  const QString pasta = v.diretorioXsd.trimmed();
  if (!versao.isEmpty() && !ce_digitosEPonto(versao)) {
    v.versaoLayout.clear();
    TRecusaConfCTe r = ce_recusa(QString::fromUtf8("Somente números e o ponto (.) são aceitos para identificar a versão."),
                                 i, -1, TColunaConfCTe::Versao);
    r.celulaLimpa = true;
    return r;
  }
  if (versao.isEmpty() && !pasta.isEmpty())
    return ce_recusa(QString::fromUtf8("Favor preencher o campo versão da NF-e."), i, -1, TColunaConfCTe::Versao);
  if (versao.isEmpty() && !v.versaoLayout.isEmpty())
    return ce_recusa(QString::fromUtf8("Favor preencher o campo diretório XSD."), i, -1, TColunaConfCTe::Diretorio);
  // A wholly empty row gives a refusal without text. The optional is filled, so a caller that only
  // tests it stops here, yet there is no message to show.
  if (versao.isEmpty()) return ce_recusa(QString(), i, -1, TColunaConfCTe::Versao);
  if (pasta.isEmpty())
    return ce_recusa(QString::fromUtf8("Favor preencher o campo diretório XSD."), i, -1, TColunaConfCTe::Diretorio);
  if (!QFileInfo(pasta).isDir())
    return ce_recusa(QString::fromUtf8("O diretório informado para a versão ") + versao + QString::fromUtf8(" é inválido."),
                     i, -1, TColunaConfCTe::Diretorio);
  return std::nullopt;
}

// Checks one file row of a version. The folder comes first because ce_arquivo builds the path from
// it: with an empty folder the name would be looked up in the program's current directory. That
// refusal points at the version row, the later ones at the file row.
TChecagemConfCTe FValidaLinhaXsd(const TConfiguracaoCTe& c, int i, int j)
{
  const TVersaoCTe& v = c.versoes[size_t(i)];
  const TXsdCTe& x = v.xsds[size_t(j)];
  if (v.diretorioXsd.trimmed().isEmpty())
    return ce_recusa(QString::fromUtf8("Favor preencher o campo diretório XSD."), i, -1, TColunaConfCTe::Diretorio);
  if (x.ordem.trimmed().isEmpty())
    return ce_recusa(QString::fromUtf8("Favor preencher o campo ordem de utilização."), i, j, TColunaConfCTe::Ordem);
  if (x.nomeXsd.trimmed().isEmpty())
    return ce_recusa(QString::fromUtf8("Favor preencher o campo arquivo XSD."), i, j, TColunaConfCTe::Arquivo);
  if (!QFileInfo(ce_arquivo(v, x)).isFile())
    return ce_recusa(QString::fromUtf8("Arquivo não encontrado para a ordem de utilização ") + x.ordem.trimmed() + u'.',
                     i, j, TColunaConfCTe::Arquivo);
  return std::nullopt;
}

// Compares file `j` with its siblings in the same version; the same file or order under another
// version is no conflict. On a clash the cell of row `j` is cleared and the sibling keeps its
// value, so the caller chooses which row loses by the `j` it passes.
TChecagemConfCTe FValidaXsdDuplicado(TConfiguracaoCTe& c, int i, int j)
{
  TVersaoCTe& v = c.versoes[size_t(i)];
  // Must precede the access to `xsds[j]`, which would be out of range for a version without files.
  if (v.xsds.empty()) return std::nullopt;
  TXsdCTe& x = v.xsds[size_t(j)];
  if (x.nomeXsd.trimmed().isEmpty())
    return ce_recusa(QString::fromUtf8("Favor preencher o campo Arquivo XSD."), i, j, TColunaConfCTe::Arquivo);
  if (x.ordem.trimmed().isEmpty())
    return ce_recusa(QString::fromUtf8("Favor preencher o campo ordem de utilização."), i, j, TColunaConfCTe::Ordem);
  for (size_t k = 0; k < v.xsds.size(); ++k) {
    if (int(k) == j) continue;
    // Siblings without an order are skipped, as ce_ordem would read them as 0. The rest compare as
    // numbers: with "2" in one row and "02" in row `j`, both give 2 and row `j` is cleared.
    if (!v.xsds[k].ordem.trimmed().isEmpty() && ce_ordem(v.xsds[k]) == ce_ordem(x)) {
      x.ordem.clear();
      TRecusaConfCTe r = ce_recusa(QString::fromUtf8("Arquivos XSD não podem possuir a mesma ordem de utilização."), i, j,
                                   TColunaConfCTe::Ordem);
      r.celulaLimpa = true;
      return r;
    }
  }
  for (size_t k = 0; k < v.xsds.size(); ++k) {
    if (int(k) == j) continue;
    // Letter case is ignored, so "cte.xsd" and "CTE.XSD" count as the same file.
    if (v.xsds[k].nomeXsd.trimmed().compare(x.nomeXsd.trimmed(), Qt::CaseInsensitive) == 0) {
      x.nomeXsd.clear();
      TRecusaConfCTe r = ce_recusa(QString::fromUtf8("Arquivos XSD duplicado."), i, j, TColunaConfCTe::Arquivo);
      r.celulaLimpa = true;
      return r;
    }
  }
  return std::nullopt;
}

// Compares the normalised forms, so "3" in one row and "3.00" in another are the same version. Row
// `i` loses its text and the other row is kept. An empty version never clashes.
TChecagemConfCTe FVerificaVersaoDuplicada(TConfiguracaoCTe& c, int i)
{
  TVersaoCTe& v = c.versoes[size_t(i)];
  const QString versao = FNormalizaVersao(v.versaoLayout);
  if (versao.isEmpty()) return std::nullopt;
  for (size_t k = 0; k < c.versoes.size(); ++k) {
    if (int(k) == i || FNormalizaVersao(c.versoes[k].versaoLayout) != versao) continue;
    v.versaoLayout.clear();
    TRecusaConfCTe r = ce_recusa(QString::fromUtf8("Versão de layout duplicada."), i, -1, TColunaConfCTe::Versao);
    r.celulaLimpa = true;
    return r;
  }
  return std::nullopt;
}

// Runs in two passes and stops at the first refusal. Duplicates are sought in all versions before
// any row is checked by itself, so a repeated file in the last version is reported ahead of a
// missing folder in the first. In a clashing pair the earlier row is the one cleared, because it
// is the first to be compared.
TChecagemConfCTe FValidaConfCTeImportacao(TConfiguracaoCTe& c)
{
  for (size_t i = 0; i < c.versoes.size(); ++i)
    for (size_t j = 0; j < c.versoes[i].xsds.size(); ++j)
      if (auto r = FValidaXsdDuplicado(c, int(i), int(j))) return r;
  for (size_t i = 0; i < c.versoes.size(); ++i) {
    TVersaoCTe& v = c.versoes[i];
    if (v.diretorioXsd.trimmed().isEmpty())
      return ce_recusa(QString::fromUtf8("Favor preencher o campo diretório XSD."), int(i), -1, TColunaConfCTe::Diretorio);
    if (auto r = FValidaLinhaVersao(c, int(i))) return r;
    // A version without files is refused here because the file loop below would simply not run for
    // it and would let it through.
    if (v.xsds.empty())
      return ce_recusa(QString::fromUtf8("Favor informar os arquivos XSD's e a ordem de utilização referentes à versão ") +
                         v.versaoLayout.trimmed() + u'.',
                       int(i), -1, TColunaConfCTe::Nenhuma);
    for (size_t j = 0; j < v.xsds.size(); ++j) {
      if (auto r = FValidaLinhaXsd(c, int(i), int(j))) return r;
      // Tested after FValidaLinhaXsd, so a file that does not exist is reported as missing before
      // its extension matters. The name is put in capitals first, which lets ".xsd" pass.
      if (!v.xsds[j].nomeXsd.trimmed().toUpper().endsWith(QStringLiteral(".XSD")))
        return ce_recusa(QString::fromUtf8("O arquivo informado deve ser de extensão .XSD."), int(i), int(j),
                         TColunaConfCTe::Arquivo);
    }
  }
  return std::nullopt;
}

// Two kinds of bad version have different priority. One that starts or ends with a point is
// returned at once, while the first of any other kind is only remembered and returned after the
// loop. With "1.2.3" in row 0 and ".5" in row 1, the refusal points at row 1.
TChecagemConfCTe FValidaVersoesLayout(const TConfiguracaoCTe& c)
{
  std::optional<TRecusaConfCTe> invalida;
  for (size_t i = 0; i < c.versoes.size(); ++i) {
    const QString versao = c.versoes[i].versaoLayout.trimmed();
    TRecusaConfCTe r = ce_recusa(QString::fromUtf8("Versão do layout inválida."), int(i), -1, TColunaConfCTe::Versao);
    r.informacao = true;
    if (versao.startsWith(u'.') || versao.endsWith(u'.')) return r;
    // A number with a decimal point: digits, at most one point between digits.
    static const QRegularExpression numero(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    // An empty version fails this pattern too, since at least one digit is required.
    if (!numero.match(versao).hasMatch()) {
      if (!invalida) invalida = r;
    }
  }
  return invalida;
}

// ------------------------------------------------------------------ the tables

TConfigEntMatBO::TConfigEntMatBO(TConexaoBanco* conexao)
  : m_cn(conexao ? conexao : TConexoesPrograma::get()->CnOrvalis())
{
}

// Writes the material options to ParaMat and the freight document type to ParaFat. With
// `cadaUmaSua` each table is committed by itself, so a failure in the second leaves the first
// stored; without it both belong to the caller's transaction and stand or fall with the rest of
// the store.
void TConfigEntMatBO::PEscreveOpcoes(const TOpcoesGeraisEntMat& o, bool cadaUmaSua)
{
  // Decides between Update and Insert. The updates have no Where clause, since these tables are
  // treated as holding a single row of settings.
  const auto temLinha = [this](const char* tabela) {
    TConsulta q(m_cn);
    q.setSQL(QStringLiteral("Select Count(*) From ") + QString::fromLatin1(tabela));
    q.Open();
    return q.Fields(0).AsInteger() > 0;
  };
  // Opens a transaction only when asked to and none is active, because an active one belongs to
  // the caller and must not be committed here. An exception in `grava` skips the commit.
  const auto escreve = [&](const std::function<void()>& grava) {
    std::optional<TTransacao> t;
    if (cadaUmaSua && !m_cn->emTransacao()) t.emplace(m_cn);
    grava();
    if (t) t->confirmar();
  };
  escreve([&] {
    TConsulta q(m_cn);
    // Both statements use the same parameter names, so the assignments below serve whichever was
    // chosen. A new option has to be added to both, and to the Select in FCarregaOpcoes.
    q.setSQL(temLinha("PARAMAT")
               ? QStringLiteral("Update ParaMat Set ObrigatorioOCEntMat = :OBR, ImportarOCMat = :IMP, GerarDocPrev = :GER, "
                                "MatNaoCadOC = :MNC, PercTolPrecoOcMat = :TPR, PercTolQtdeOcMat = :TQT, TipoDocPadrao = :TDP")
               : QStringLiteral("Insert Into ParaMat (ObrigatorioOCEntMat, ImportarOCMat, GerarDocPrev, MatNaoCadOC, "
                                "PercTolPrecoOcMat, PercTolQtdeOcMat, TipoDocPadrao) "
                                "Values (:OBR, :IMP, :GER, :MNC, :TPR, :TQT, :TDP)"));
    q.ParamByName(QStringLiteral("OBR")).setAsString(o.obrigatorioOC ? QStringLiteral("S") : QStringLiteral("N"));
    // Stored as "C" or "P", unlike the "S" or "N" of the other flags; FCarregaOpcoes compares with
    // the same letters and reads any other text as false.
    q.ParamByName(QStringLiteral("IMP")).setAsString(o.importarOCCompleta ? QStringLiteral("C") : QStringLiteral("P"));
    q.ParamByName(QStringLiteral("GER")).setAsString(o.gerarDocPrev ? QStringLiteral("S") : QStringLiteral("N"));
    q.ParamByName(QStringLiteral("MNC")).setAsInteger(o.matNaoCadOC);
    q.ParamByName(QStringLiteral("TPR")).setAsFloat(o.percTolPrecoOC);
    q.ParamByName(QStringLiteral("TQT")).setAsFloat(o.percTolQtdeOC);
    q.ParamByName(QStringLiteral("TDP")).setAsString(o.tipoDocPadrao.trimmed());
    q.ExecSQL();
  });
  escreve([&] {
    TConsulta f(m_cn);
    f.setSQL(temLinha("PARAFAT") ? QStringLiteral("Update ParaFat Set TipoDocPagarFrete = :T")
                                 : QStringLiteral("Insert Into ParaFat (TipoDocPagarFrete) Values (:T)"));
    f.ParamByName(QStringLiteral("T")).setAsString(o.tipoDocFrete.trimmed());
    f.ExecSQL();
  });
}

void TConfigEntMatBO::PGravaOpcoes(const TOpcoesGeraisEntMat& o) { PEscreveOpcoes(o, true); }

// Adds to ParaMat the option columns it lacks and tells whether at least one was added. Columns
// already there are skipped, so it can be run again after a partial run.
bool TConfigEntMatBO::FAcrescentaColunasOpcoes()
{
  static const char* const colunas[][2] = {{"OBRIGATORIOOCENTMAT", "VARCHAR1"}, {"IMPORTAROCMAT", "VARCHAR1"},
                                           {"MATNAOCADOC", "INTEIRO"},          {"PERCTOLPRECOOCMAT", "NUMERICO"},
                                           {"PERCTOLQTDEOCMAT", "NUMERICO"},    {"GERARDOCPREV", "VARCHAR1"}};
  bool acrescentou = false;
  for (const auto& c : colunas) {
    const QString coluna = QString::fromLatin1(c[0]);
    if (FExisteCampo(m_cn, QStringLiteral("PARAMAT"), coluna)) continue;
    // One transaction for each column, so a failure keeps the columns added before it.
    std::optional<TTransacao> t;
    if (!m_cn->emTransacao()) t.emplace(m_cn);
    TConsulta q(m_cn);
    // Column and type are joined into the text because SQL takes no parameters for them; both come
    // from the fixed list above.
    q.setSQL(QStringLiteral("ALTER TABLE PARAMAT ADD ") + coluna + u' ' + QString::fromLatin1(c[1]));
    q.ExecSQL();
    if (t) t->confirmar();
    acrescentou = true;
  }
  return acrescentou;
}

// Reads what PEscreveOpcoes writes. A table without a row leaves its fields at the defaults of
// TOpcoesGeraisEntMat, so an unconfigured database is not an error.
TOpcoesGeraisEntMat TConfigEntMatBO::FCarregaOpcoes()
{
  TOpcoesGeraisEntMat o;
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("Select First 1 ObrigatorioOCEntMat, ImportarOCMat, GerarDocPrev, MatNaoCadOC, "
                          "PercTolPrecoOcMat, PercTolQtdeOcMat, TipoDocPadrao From ParaMat"));
  q.Open();
  if (!q.IsEmpty()) {
    o.obrigatorioOC = q.FieldByName(QStringLiteral("OBRIGATORIOOCENTMAT")).AsString().trimmed() == u"S";
    o.importarOCCompleta = q.FieldByName(QStringLiteral("IMPORTAROCMAT")).AsString().trimmed() == u"C";
    o.gerarDocPrev = q.FieldByName(QStringLiteral("GERARDOCPREV")).AsString().trimmed() == u"S";
    o.matNaoCadOC = q.FieldByName(QStringLiteral("MATNAOCADOC")).AsInteger();
    o.percTolPrecoOC = q.FieldByName(QStringLiteral("PERCTOLPRECOOCMAT")).AsFloat();
    o.percTolQtdeOC = q.FieldByName(QStringLiteral("PERCTOLQTDEOCMAT")).AsFloat();
    o.tipoDocPadrao = q.FieldByName(QStringLiteral("TIPODOCPADRAO")).AsString().trimmed();
  }
  TConsulta f(m_cn);
  f.setSQL(QStringLiteral("Select First 1 TipoDocPagarFrete From ParaFat"));
  f.Open();
  if (!f.IsEmpty()) o.tipoDocFrete = f.Fields(0).AsString().trimmed();
  return o;
}

// Reads versions and files with two queries and joins them in memory by the version's code. The
// files arrive sorted by order and are appended as they come, so each version's list is in order
// of use. A file whose version was not read matches nothing and is left out.
TConfiguracaoCTe TConfigEntMatBO::FCarregaConfCTe()
{
  TConfiguracaoCTe c;
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("Select Codigo, CodEmpresa, VersaoLayout, DiretorioXsd From ConfCTeImportacao Order By Codigo"));
  q.Open();
  while (!q.Eof()) {
    TVersaoCTe v;
    v.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    v.codEmpresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
    v.versaoLayout = q.FieldByName(QStringLiteral("VERSAOLAYOUT")).AsString().trimmed();
    v.diretorioXsd = q.FieldByName(QStringLiteral("DIRETORIOXSD")).AsString().trimmed();
    c.versoes.push_back(v);
    q.Next();
  }
  TConsulta x(m_cn);
  x.setSQL(QStringLiteral("Select Codigo, CodigoConfCTeImportacao, Ordem, NomeXsd From ConfCTeImportacaoXsd "
                          "Order By CodigoConfCTeImportacao, Ordem, Codigo"));
  x.Open();
  while (!x.Eof()) {
    const int conf = x.FieldByName(QStringLiteral("CODIGOCONFCTEIMPORTACAO")).AsInteger();
    for (TVersaoCTe& v : c.versoes) {
      if (v.codigo != conf) continue;
      TXsdCTe a;
      a.codigo = x.FieldByName(QStringLiteral("CODIGO")).AsInteger();
      // A null order becomes empty text rather than "0", so the checks ask the user for it instead
      // of accepting a zero.
      a.ordem = x.FieldByName(QStringLiteral("ORDEM")).IsNull() ? QString()
                                                                 : QString::number(x.FieldByName(QStringLiteral("ORDEM")).AsInteger());
      a.nomeXsd = x.FieldByName(QStringLiteral("NOMEXSD")).AsString().trimmed();
      v.xsds.push_back(a);
    }
    x.Next();
  }
  return c;
}

// Another row of the database, not deleted by this store, with a version
// that the store brings.
TChecagemConfCTe TConfigEntMatBO::FVersaoDuplicadaNoBanco(const TConfiguracaoCTe& c)
{
  const QSet<int> excluidas(c.versoesExcluidas.begin(), c.versoesExcluidas.end());
  // Stored rows that this configuration also carries are no conflict, which allows versions to be
  // exchanged. If code 5 goes from "3.00" to "4.00" and code 6 the other way, the search for
  // "4.00" finds row 6, which is in this set, and goes on. Clashes within the configuration are
  // left to FVerificaVersaoDuplicada.
  QSet<int> nossas;
  for (const TVersaoCTe& v : c.versoes)
    if (v.codigo > 0) nossas.insert(v.codigo);
  for (size_t i = 0; i < c.versoes.size(); ++i) {
    TConsulta q(m_cn);
    q.setSQL(QStringLiteral("Select Codigo From ConfCTeImportacao Where VersaoLayout = :V"));
    // PSalva stores the normalised form, so the search must use it too: a typed "3" would not find
    // the stored "3.00".
    q.ParamByName(QStringLiteral("V")).setAsString(FNormalizaVersao(c.versoes[i].versaoLayout));
    q.Open();
    while (!q.Eof()) {
      const int codigo = q.Fields(0).AsInteger();
      // A row of this store keeps its version or takes another; one deleted here goes.
      if (codigo != c.versoes[i].codigo && !excluidas.contains(codigo) && !nossas.contains(codigo))
        return ce_recusa(QString::fromUtf8("Versão de layout duplicada."), int(i), -1, TColunaConfCTe::Versao);
      q.Next();
    }
  }
  return std::nullopt;
}

// Returns a refusal when the settings are not accepted and nothing when they are stored; database
// errors leave as exceptions. Even a refused call can change `c`: blank rows are gone and a
// clashing cell may be cleared. The positions in a refusal count the rows that remain after that
// removal.
TChecagemConfCTe TConfigEntMatBO::PSalva(const TOpcoesGeraisEntMat& o, TConfiguracaoCTe& c, const QString& filial)
{
  // Rows the grids left wholly empty are not settings.
  for (TVersaoCTe& v : c.versoes)
    std::erase_if(v.xsds, [](const TXsdCTe& x) { return x.codigo < 1 && ce_vazio(x); });
  // Comes after the files were thinned out, since ce_vazia wants an empty file list. Rows with a
  // code are kept even when blank, so a stored version whose cells were erased is refused by the
  // checks rather than silently dropped.
  std::erase_if(c.versoes, [](const TVersaoCTe& v) { return v.codigo < 1 && ce_vazia(v); });

  // The form is checked before the duplicates, so FVerificaVersaoDuplicada compares only
  // well-formed versions.
  if (auto r = FValidaConfCTeImportacao(c)) return r;
  if (auto r = FValidaVersoesLayout(c)) return r;
  for (size_t i = 0; i < c.versoes.size(); ++i)
    if (auto r = FVerificaVersaoDuplicada(c, int(i))) return r;

  std::optional<TTransacao> t;
  // Begins before the lock below, which lasts until the transaction ends. Inside a caller's
  // transaction the lock is therefore held until the caller finishes.
  if (!m_cn->emTransacao()) t.emplace(m_cn);

  // The PARACTE row serialises the stores of the workstations: a second one
  // waits here until the first ends, then meets what it stored.
  {
    TConsulta q(m_cn);
    q.setSQL(QStringLiteral("Select Count(*) From ParaCTe"));
    q.Open();
    const bool semLinha = q.Fields(0).AsInteger() == 0;
    TConsulta trava(m_cn);
    if (semLinha) {
      trava.setSQL(QStringLiteral("Insert Into ParaCTe (PortalFiscal) Values (:P)"));
      trava.ParamByName(QStringLiteral("P")).setAsString(QString::fromLatin1(kPortalFiscalCTe));
    } else {
      // Assigns the column to itself: the value does not change, but the update makes the database
      // lock the row.
      trava.setSQL(QStringLiteral("Update ParaCTe Set PortalFiscal = PortalFiscal"));
    }
    try {
      trava.ExecSQL();
    } catch (const EBancoDados&) {
      // Refused after the other workstation committed: what it stored decides.
      if (auto r = FVersaoDuplicadaNoBanco(c)) return r;
      // No duplicate explains the error, so the original exception goes on to the caller.
      throw;
    }
  }
  // Asked once the lock is held and before any setting is written, so a refusal here returns with
  // `t` unconfirmed.
  if (auto r = FVersaoDuplicadaNoBanco(c)) return r;

  // Page "Gerais" (the single-row tables get their row when they lack it).
  PEscreveOpcoes(o, false);

  // CT-e settings: deletions, then every version with its files.
  for (const int codigo : c.versoesExcluidas) {
    // The files go before the version that owns them, so no file row is left pointing at a version
    // that is gone.
    TConsulta q(m_cn);
    q.setSQL(QStringLiteral("Delete From ConfCTeImportacaoXsd Where CodigoConfCTeImportacao = :C"));
    q.ParamByName(QStringLiteral("C")).setAsInteger(codigo);
    q.ExecSQL();
    q.setSQL(QStringLiteral("Delete From ConfCTeImportacao Where Codigo = :C"));
    q.ExecSQL();
  }
  // Files taken out one by one from versions that stay.
  for (const int codigo : c.xsdsExcluidos) {
    TConsulta q(m_cn);
    q.setSQL(QStringLiteral("Delete From ConfCTeImportacaoXsd Where Codigo = :C"));
    q.ParamByName(QStringLiteral("C")).setAsInteger(codigo);
    q.ExecSQL();
  }
  // Gen_Id advances the generator and returns its new value. Generators are outside transaction
  // control, so two workstations never get the same code, and a store that is undone leaves a gap
  // in the numbering.
  const auto novoCodigo = [this](const char* generator) {
    TConsulta g(m_cn);
    g.setSQL(QStringLiteral("Select Gen_Id(") + QString::fromLatin1(generator) + QStringLiteral(", 1) From Rdb$Database"));
    g.Open();
    return g.Fields(0).AsInteger();
  };
  // The work is done on a copy because new codes are assigned along the way. If a statement fails,
  // `c` still has its old codes, and a new attempt inserts those rows again instead of trying to
  // update codes that were never committed.
  std::vector<TVersaoCTe> gravadas = c.versoes;
  for (TVersaoCTe& v : gravadas) {
    v.versaoLayout = FNormalizaVersao(v.versaoLayout);
    v.diretorioXsd = v.diretorioXsd.trimmed();
    bool atualizou = false;
    if (v.codigo > 0) {
      TConsulta q(m_cn);
      q.setSQL(QStringLiteral("Update ConfCTeImportacao Set VersaoLayout = :V, DiretorioXsd = :D Where Codigo = :C"));
      q.ParamByName(QStringLiteral("V")).setAsString(v.versaoLayout);
      q.ParamByName(QStringLiteral("D")).setAsString(v.diretorioXsd);
      q.ParamByName(QStringLiteral("C")).setAsInteger(v.codigo);
      q.ExecSQL();
      // Zero rows means the code is no longer in the table, which sends the version to the insert
      // below.
      atualizou = q.RowsAffected() > 0;
    }
    if (!atualizou) {
      // New, or deleted meanwhile by another workstation: written anew.
      v.codigo = novoCodigo(kGenConfCTeImportacao);
      // The branch is set only on insertion; an update leaves the stored CodEmpresa as it was.
      v.codEmpresa = filial;
      TConsulta q(m_cn);
      q.setSQL(QStringLiteral("Insert Into ConfCTeImportacao (Codigo, CodEmpresa, VersaoLayout, DiretorioXsd) "
                              "Values (:C, :E, :V, :D)"));
      q.ParamByName(QStringLiteral("C")).setAsInteger(v.codigo);
      q.ParamByName(QStringLiteral("E")).setAsString(filial);
      q.ParamByName(QStringLiteral("V")).setAsString(v.versaoLayout);
      q.ParamByName(QStringLiteral("D")).setAsString(v.diretorioXsd);
      q.ExecSQL();
      // The version has a new code, so its files are written as new rows too; a zero code skips
      // their update.
      for (TXsdCTe& x : v.xsds) x.codigo = 0;
    }
    for (TXsdCTe& x : v.xsds) {
      x.nomeXsd = x.nomeXsd.trimmed();
      // Keeps the text equal to the number stored: "02" becomes "2".
      x.ordem = QString::number(ce_ordem(x));
      TConsulta q(m_cn);
      bool gravou = false;
      if (x.codigo > 0) {
        q.setSQL(QStringLiteral("Update ConfCTeImportacaoXsd Set CodigoConfCTeImportacao = :CC, Ordem = :O, NomeXsd = :N "
                                "Where Codigo = :C"));
        // The owner is written again along with the order and the name, so the file row follows
        // the version that holds it in memory.
        q.ParamByName(QStringLiteral("CC")).setAsInteger(v.codigo);
        q.ParamByName(QStringLiteral("O")).setAsInteger(ce_ordem(x));
        q.ParamByName(QStringLiteral("N")).setAsString(x.nomeXsd);
        q.ParamByName(QStringLiteral("C")).setAsInteger(x.codigo);
        q.ExecSQL();
        gravou = q.RowsAffected() > 0;
      }
      // Reached by a new file and by one whose update found no row.
      if (!gravou) {
        x.codigo = novoCodigo(kGenConfCTeImportacaoXsd);
        TConsulta q(m_cn);
        q.setSQL(QStringLiteral("Insert Into ConfCTeImportacaoXsd (Codigo, CodigoConfCTeImportacao, Ordem, NomeXsd) "
                                "Values (:C, :CC, :O, :N)"));
        q.ParamByName(QStringLiteral("C")).setAsInteger(x.codigo);
        q.ParamByName(QStringLiteral("CC")).setAsInteger(v.codigo);
        q.ParamByName(QStringLiteral("O")).setAsInteger(ce_ordem(x));
        q.ParamByName(QStringLiteral("N")).setAsString(x.nomeXsd);
        q.ExecSQL();
      }
    }
  }
  if (t) t->confirmar();
  // Only now does the caller see the new codes and the normalised texts. The deletion lists are
  // emptied as well, so storing the same configuration again updates these rows and repeats no
  // deletion.
  c.versoes = std::move(gravadas);
  c.versoesExcluidas.clear();
  c.xsdsExcluidos.clear();
  return std::nullopt;
}

} // namespace entmat
