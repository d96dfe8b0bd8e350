/*
 * Keeps the register of company branches in a Firebird database: it checks and formats what the
 * user types, saves, edits and deletes a branch, and reads back data for screens and lists. The
 * free functions of filialcadastro do the text work without touching the database, and the class
 * methods call them for codes, series letters, generator names and tax numbers. Insert, edit and
 * delete each open one transaction, run their write steps inside it and confirm at the end, so an
 * error thrown on the way leaves before the confirmation and reaches the caller with a user-level
 * prefix. The branch row has to be written before the steps that update it, and the NFS-e series
 * come last. The connection is shared by all steps, while the logo and the complement take part in
 * a save only if they were set beforehand, and m_avisos carries the notices of the last insert or
 * delete.
 */
#include "registers/company/UCadastroFilialBO.h"
#include "registers/company/URegimeEspecial.h"
#include "registers/company/UProvisionamentoFilial.h"
#include "registers/company/ULogoFilial.h"
#include "registers/company/UContadorFilial.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UFuncoes.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/UFilialBO.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include <QSet>

namespace filialcadastro {

const QStringList& FLetrasSeriesNfse()
{
  // D and U are not in this list. Since validation, reading and saving of series all go through
  // it, those two letters are refused as default series, skipped when read and not stored.
  static const QStringList letras = {"A", "B", "C", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                     "N", "O", "P", "Q", "R", "S", "T", "V", "W", "X", "Y", "Z"};
  return letras;
}

// Gives the code after the highest one in use, padded to two digits: "04" becomes 5 and then "05",
// "09" becomes "10". Blank or non-numeric input starts again at "01", so the result can be a code
// that exists already; PIncluiFilial checks for that before it writes.
QString FProximoCodigo(const QString& ultimo)
{
  const QString u = ultimo.trimmed();
  if (u.isEmpty()) return QStringLiteral("01");
  bool ok = false;
  const int n = u.toInt(&ok);
  if (!ok) return QStringLiteral("01");
  return FZeroEsquerda(QString::number(n + 1), 2).right(2);
}

// Returns an empty text when the field is fine, so callers can test the result directly. Each
// forbidden character is reported once, in the order of its first appearance.
QString FMensagemCaracteresXml(const QString& texto, const QString& nomeCampo)
{
  static const QString proibidos = QStringLiteral("\t\v\"'<>");
  QString achados;
  for (QChar c : texto)
    if (proibidos.contains(c) && !achados.contains(c)) achados += c;
  if (achados.isEmpty()) return {};
  QString lista;
  for (QChar c : achados) {
    if (!lista.isEmpty()) lista += QStringLiteral(", ");
    lista += QLatin1Char('"') + c + QLatin1Char('"');
  }
  const QString campo = QLatin1Char('"') + nomeCampo + QLatin1Char('"');
  // The length tells singular from plural: one quoted character takes 3 positions, two take 3 + 2
  // + 3 = 8 with the separator, so anything under 5 is a single character.
  if (lista.size() < 5)
    return QStringLiteral("No campo ") + campo + QStringLiteral(" o caractere ") + lista +
           QStringLiteral(" é considerado inválido para a geração de arquivos\nXML, como a NF-e e a integração "
                          "OFF-Line, por isso deve ser removido. ");
  return QStringLiteral("No campo ") + campo + QStringLiteral(" os caracteres ") + lista +
         QStringLiteral(" são considerados inválidos para a geração de arquivos \nXML, como a NF-e e a integração "
                        "OFF-Line, por isso devem ser removidos.");
}

// Covers single key presses only. Tab and vertical tab are not caught here, but
// FMensagemCaracteresXml does report them when the whole text is checked.
bool FCaractereXmlDigitado(QChar c)
{
  return c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('<') || c == QLatin1Char('>');
}

QString FMensagemCaractereDigitado()
{
  return QStringLiteral("O caractere digitado não pode ser inserido neste campo, pois ele é considerado \r"
                        "inválido para a geração de arquivos XML, como a NF-e e a integração OFF-Line. ");
}

QString FMensagemCaracteresEspeciais(const QString& fraseCampo)
{
  // The field phrase is used twice, in the middle of a sentence and after "Se", so it must read
  // well in both places. The backtick is added through its code 96.
  return QStringLiteral("Não é permitido utilizar nenhum dos caracteres abaixo ") + fraseCampo + QStringLiteral(":\n") +
         QStringLiteral("&;ØøÐÞþðÆßæ¼½¡¾£©¥®§ª¤²¦³«¹¬¯µº¶´·¨°±¸»¿×¢÷^;ºª") + QChar(96) + QStringLiteral("~") +
         QStringLiteral("àáâãäåèéêëìíîïòóôõöùúûüçýÿñÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÇÝŸÑ€") + QStringLiteral("\n\nSe ") +
         fraseCampo + QStringLiteral(" houver algum dos caracteres citados acima, os mesmos serão removidos.");
}

QString FTextoSemEspeciais(const QString& texto)
{
  return TFuncoes::FRemoveEspacosDuplos(TFuncoes::FRemoveAcentos(texto));
}

// Puts the punctuation back for display, as PGravaLinha stores digits only. Eleven digits give a
// CPF, 12345678901 to 123.456.789-01; fourteen give a CNPJ, 12345678000199 to 12.345.678/0001-99.
// Text of any other length comes back exactly as it was passed, spaces included.
QString FCgcLista(const QString& cgc)
{
  const QString c = cgc.trimmed();
  if (c.size() == 11) return c.left(3) + '.' + c.mid(3, 3) + '.' + c.mid(6, 3) + '-' + c.mid(9, 2);
  if (c.size() == 14)
    return c.left(2) + '.' + c.mid(2, 3) + '.' + c.mid(5, 3) + '/' + c.mid(8, 4) + '-' + c.mid(12, 2);
  return cgc;
}

// An empty result means the default series is accepted. It must be a known letter and also one of
// the series ticked for the branch; the typed letter is upper-cased first, so "a" matches a ticked
// "A".
QString FMensagemSeriePadrao(const QString& padrao, const QStringList& marcadas)
{
  const QString p = padrao.trimmed().toUpper();
  if (p.isEmpty()) return QStringLiteral("A série padrão não pode ficar em branco.");
  if (!FLetrasSeriesNfse().contains(p) || !marcadas.contains(p))
    return QStringLiteral("Série padrão informada não esta configurada.\rFavor efetuar a configuração.");
  return {};
}

QString FNomeGeradorNfse(const QString& codEmpresa)
{
  // Firebird stores unquoted names in upper case, and PGravaSeriesServico looks this name up as
  // text in RDB$Generators. Without toUpper a code with a lower-case letter would not be found
  // there, and the creation would be tried again on each save.
  return (QStringLiteral("GEN_NUMERONFSE") + codEmpresa.trimmed()).toUpper();
}

} // namespace filialcadastro

namespace {

// A generator name is built from a branch code: only two letters or digits
// may reach the DDL text.
void PFilValidaCodigoGerador(const QString& codEmpresa)
{
  const QString c = codEmpresa.trimmed();
  bool ok = c.size() == 2;
  // isLetterOrNumber alone also accepts accented letters and digits of other scripts, so the limit
  // of 128 narrows it to ASCII. An empty code fails on the size test above.
  for (QChar ch : c) ok = ok && ch.isLetterOrNumber() && ch.unicode() < 128;
  if (!ok) throw EErro(QStringLiteral("Código de filial inválido: \"%1\".").arg(codEmpresa));
}

} // namespace

TCadastroFilialBO::TCadastroFilialBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

// MAX over an empty table still returns one row, holding null, so the field can be read without
// testing IsEmpty. The code is only a proposal: another user may take it before the save, and
// PIncluiFilial then refuses it.
QString TCadastroFilialBO::FProximoCod()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT MAX(CODEMPRESA) AS ULTIMO FROM FILIAIS"));
  q.Open();
  return filialcadastro::FProximoCodigo(q.FieldByName(QStringLiteral("ULTIMO")).AsString());
}

// Tells whether any movement table holds a row for the branch and stops at the first one that
// does. Both FMotivoNaoExclui and PExcluiFilial rely on it to refuse a deletion.
bool TCadastroFilialBO::FPossuiMovimento(const QString& codEmpresa)
{
  static const QStringList tabelas = {"MVGERAL", "NFENTRC", "NFSAIDC", "DOCUREC", "DOCUPAG", "MOVIREC", "MOVIPAG"};
  for (const QString& tabela : tabelas) {
    // Databases may lack some of these tables or the branch column. Those are skipped, because the
    // count below would fail on them and block the deletion with an SQL error.
    if (!TFuncoesBD::FExisteTabela(m_conexao, tabela) ||
        !TFuncoesBD::FExisteCampo(m_conexao, tabela, QStringLiteral("CODEMPRESA")))
      continue;
    TConsulta q(m_conexao);
    // The table name comes from the fixed list above, never from outside.
    q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE CODEMPRESA = :PEmpresa").arg(tabela));
    q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
    q.Open();
    if (q.FieldByName(QStringLiteral("N")).AsInteger() > 0) return true;
  }
  return false;
}

bool TCadastroFilialBO::FExisteOutraFilialAtiva(const QString& codEmpresa)
{
  // A blank code is answered with true without asking the database.
  if (codEmpresa.trimmed().isEmpty()) return true;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM FILIAIS WHERE FILIALATIVA = 'S' AND CODEMPRESA <> :PEmpresa"));
  // The code is padded to the two-character form used for stored codes, so "1" is compared as
  // "01". Unpadded, the branch would not exclude itself and could be counted as another active
  // one.
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(FZeroEsquerda(codEmpresa.trimmed(), 2));
  q.Open();
  return q.FieldByName(QStringLiteral("N")).AsInteger() > 0;
}

// A branch uses NFS-e when its PARANFSE row has a non-blank TIPOAMBIENTE. A missing table, column
// or row all count as not using it.
bool TCadastroFilialBO::FUsaNFSeFilial(const QString& codEmpresa)
{
  if (!TFuncoesBD::FExisteTabela(m_conexao, QStringLiteral("PARANFSE")) ||
      !TFuncoesBD::FExisteCampo(m_conexao, QStringLiteral("PARANFSE"), QStringLiteral("CODEMPRESA")))
    return false;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT TIPOAMBIENTE FROM PARANFSE WHERE CODEMPRESA = :PEmpresa"));
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
  q.Open();
  return !q.IsEmpty() && !q.FieldByName(QStringLiteral("TIPOAMBIENTE")).AsString().trimmed().isEmpty();
}

// The series group is shown only for a branch with NFS-e, whoever the user is. After that the two
// fixed user names pass without a lookup, and others need GERENTE = 'S' in CADUSUA. The NFS-e test
// stands outside the try, so a database failure there does reach the caller.
bool TCadastroFilialBO::FMostraGrupoSeries(const QString& codEmpresa, const QString& usuario)
{
  if (!FUsaNFSeFilial(codEmpresa)) return false;
  if (usuario == u"MESTRE" || usuario == u"ADMIN") return true;
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral(" SELECT GERENTE FROM CADUSUA WHERE CADUSUA.usuario = :PUsuario "));
    q.ParamByName(QStringLiteral("PUsuario")).setAsString(usuario);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("GERENTE")).AsString().trimmed() == u"S";
  } catch (const EErro&) {
    return false;  // a failing read counts as not a manager
  }
}

QStringList TCadastroFilialBO::FSeriesServico(const QString& codEmpresa)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral(" SELECT * FROM FILIAISSERIESERVICO WHERE CODEMPRESA =:PCodEmpresa "));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
  q.Open();
  QSet<QString> gravadas;
  for (; !q.Eof(); q.Next()) gravadas.insert(q.FieldByName(QStringLiteral("SERIE")).AsString().trimmed());
  QStringList r;
  // Walking the fixed list instead of the rows gives alphabetical order and drops duplicates and
  // letters that are not in the list.
  for (const QString& l : filialcadastro::FLetrasSeriesNfse())
    if (gravadas.contains(l)) r << l;
  return r;
}

bool TCadastroFilialBO::FCnaeVinculado(const QString& codCnae, const QString& codEmpresa)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM CNAEPORFILIAL WHERE CODIGOCNAE = :PCnae AND CODEMPRESA = :PEmpresa"));
  q.ParamByName(QStringLiteral("PCnae")).setAsString(codCnae.trimmed());
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
  q.Open();
  return q.FieldByName(QStringLiteral("N")).AsInteger() > 0;
}

bool TCadastroFilialBO::FExisteFilial(const QString& codEmpresa)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM FILIAIS WHERE CODEMPRESA = :PEmpresa"));
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
  q.Open();
  return q.FieldByName(QStringLiteral("N")).AsInteger() > 0;
}

// Writes the branch row for both insert and edit from one list of column and value pairs, so a new
// column is added in one place. It opens no transaction of its own; PIncluiFilial and
// PAlteraFilial call it inside theirs.
void TCadastroFilialBO::PGravaLinha(const TDadosFilialCadastro& d, bool inclusao)
{
  QList<QPair<QString, QVariant>> colunas = {
    {"NOMEEMPRESA", d.nomeEmpresa},
    {"RAZAOSOCIAL", d.razaoSocial},
    {"CGC", FExtraiDigitos(d.cgc)},
    {"USARIPI", d.usarIpi ? "S" : "N"},
    {"FILIALATIVA", d.ativa ? "S" : "N"},
    {"INSCEST", d.inscEst},
    {"ENDERECO", d.endereco},
    {"NUMERO", d.numero},
    {"COMPLEMENTO", d.complemento},
    {"BAIRRO", d.bairro},
    {"CODCIDADE", d.codCidade},
    {"CIDADE", d.cidade.left(30)},
    {"ESTADO", d.estado},
    {"CEP", FExtraiDigitos(d.cep)},
    {"EMAIL", d.email},
    {"TELEFONE", FExtraiDigitos(d.telefone)},
    {"CODCNAE", d.codCnae},
    {"REGISTROJUNTA", d.registroJunta},
    {"INSCMUNICIPAL", d.inscMunicipal},
    {"SIGLA", d.sigla},
    {"NIRE", d.nire},
    {"COD_FILIAL_JAVA", d.codFilialJava},
    {"SERIESINTEGRA", d.serieSintegra},
    {"SERIESINTEGRAD", d.serieSintegraD},
    {"SERIEFILIAISSERVICO", d.seriePadraoNfse},
    // The CFOP of series D is kept only while series D is filled.
    {"CFOPNOTASERIED", d.serieSintegraD.trimmed().isEmpty() ? QString() : d.cfopNotaSerieD},
  };
  // CGCU1 is not present in every database, so it joins the statement only when the column exists.
  // It receives the same digits as CGC.
  if (TFuncoesBD::FExisteCampo(m_conexao, QStringLiteral("FILIAIS"), QStringLiteral("CGCU1")))
    colunas.append({QStringLiteral("CGCU1"), FExtraiDigitos(d.cgc)});
  TConsulta q(m_conexao);
  QStringList nomes, params;
  // Parameters are named by position, P0, P1 and so on, in step with colunas. The loop that fills
  // them uses the same index, so the list must not be reordered or changed between the two loops.
  for (int i = 0; i < colunas.size(); ++i) {
    nomes << colunas[i].first;
    params << QStringLiteral(":P%1").arg(i);
  }
  if (inclusao) {
    q.setSQL(QStringLiteral("INSERT INTO FILIAIS (CODEMPRESA, %1) VALUES (:PCodEmpresa, %2)")
               .arg(nomes.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
  } else {
    QStringList sets;
    for (int i = 0; i < nomes.size(); ++i) sets << nomes[i] + QStringLiteral(" = ") + params[i];
    q.setSQL(QStringLiteral("UPDATE FILIAIS SET %1 WHERE CODEMPRESA = :PCodEmpresa").arg(sets.join(QStringLiteral(", "))));
  }
  for (int i = 0; i < colunas.size(); ++i) {
    const QVariant& v = colunas[i].second;
    TParametro& p = q.ParamByName(QStringLiteral("P%1").arg(i));
    const QString t = v.toString();
    // Null and empty values both end up here, as toString gives an empty text for either. This is
    // also the path of the CFOP of series D when that series is blank.
    if (t.isEmpty()) {
      p.setAsString(QString());
      p.Clear();
    } else {
      p.setAsString(t);
    }
  }
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(d.codEmpresa);
  q.ExecSQL();
  // An update that matches no row raises no SQL error, so the count is what reveals that the
  // branch vanished while it was being edited. The exception stops the caller before the settings,
  // logo and series are written.
  if (!inclusao && q.RowsAffected() != 1)
    throw EErro(QStringLiteral("A filial %1 foi excluída por outro usuário.").arg(d.codEmpresa));
}

namespace {

// A failure of the NFS-e series, told to the user with its own message.
class ESeriesServicoFilial : public EErro {
public:
  explicit ESeriesServicoFilial(const EErro& causa)
    : EErro(QStringLiteral("Problemas ao inserir a Séries de Serviço da Filial.\rMotivo: ") + causa.mensagem())
  {
  }
};

} // namespace

// Replaces the whole set of series of the branch and makes sure its numbering generator exists.
// The series passed in must therefore be the complete list: an empty one removes them all.
void TCadastroFilialBO::PGravaSeriesServico(const QString& codEmpresa, const QStringList& series, bool inclusao)
{
  // Comes before any SQL, because the code later becomes part of a statement text; an identifier
  // in DDL cannot be sent as a parameter.
  PFilValidaCodigoGerador(codEmpresa);
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral(" DELETE  FROM FILIAISSERIESERVICO WHERE CODEMPRESA =:PCodEmpresa "));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
  q.ExecSQL();
  // The loop runs over the known letters, not over the given list, so a repeated letter is
  // inserted once and an unknown one is ignored.
  for (const QString& letra : filialcadastro::FLetrasSeriesNfse()) {
    if (!series.contains(letra)) continue;
    q.setSQL(QStringLiteral(" INSERT INTO FILIAISSERIESERVICO ( CODEMPRESA, SERIE )  VALUES ( :PCodEmpresa, :PSerie )"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PSerie")).setAsString(letra);
    q.ExecSQL();
  }
  const QString gerador = filialcadastro::FNomeGeradorNfse(codEmpresa);
  q.setSQL(QStringLiteral("Select Count(*) Existe From RDB$Generators Where RDB$Generator_Name = :Verificacao"));
  q.ParamByName(QStringLiteral("Verificacao")).setAsString(gerador);
  q.Open();
  const bool existe = q.FieldByName(QStringLiteral("EXISTE")).AsInteger() > 0;
  q.Close();
  // The name was checked above: two letters or digits after a fixed prefix.
  if (!existe) {
    q.setSQL(QStringLiteral("Create Generator ") + gerador);
    q.ExecSQL();
  } else if (inclusao) {
    q.setSQL(QStringLiteral("SET GENERATOR ") + gerador + QStringLiteral(" TO 0"));
    q.ExecSQL();
  }
}

void TCadastroFilialBO::PIncluiFilial(const TDadosFilialCadastro& dados)
{
  try {
    TTransacao t(m_conexao);
    // Tested here so the user gets a clear message instead of a key violation from the INSERT.
    if (FExisteFilial(dados.codEmpresa)) throw EErro(QStringLiteral("Código já cadastrado!"));
    PFilValidaCodigoGerador(dados.codEmpresa);
    // The row must exist before the later steps: PGravaLogo, for one, is an UPDATE even on an
    // insert and would match nothing.
    PGravaLinha(dados, true);
    PGravaConfiguracoes(dados, true);
    PGravaLogo(dados.codEmpresa, true);
    if (m_complemento) TContadorFilialBO(m_conexao).PGrava(dados.codEmpresa, *m_complemento, true);
    // Notices of an earlier operation are dropped now, and the new ones are taken over only after
    // confirmar. A failure in between leaves the list empty instead of reporting work that was not
    // kept.
    m_avisos.clear();
    TProvisionamentoFilial provisionamento(m_conexao);
    provisionamento.PAposIncluir(dados.codEmpresa, dados.estado, m_utilizaDav);
    // The generator goes last: a reset is not undone by a rollback.
    try {
      PGravaSeriesServico(dados.codEmpresa, dados.seriesNfse, true);
    } catch (const EErro& e) {
      throw ESeriesServicoFilial(e);
    }
    t.confirmar();
    m_avisos = provisionamento.FAvisos();
  } catch (const ESeriesServicoFilial&) {
    // This handler has to stand before the one for EErro, its base class. In the other order the
    // series message would be wrapped in a second "Problemas ao inserir" text.
    throw;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Problemas ao inserir a filial.\rMotivo: ") + QString::fromUtf8(e.what()));
  }
}

void TCadastroFilialBO::PAlteraFilial(const TDadosFilialCadastro& dados)
{
  try {
    TTransacao t(m_conexao);
    // Goes first because it is the step that notices a branch deleted by someone else.
    PGravaLinha(dados, false);
    PGravaConfiguracoes(dados, false);
    PGravaLogo(dados.codEmpresa, false);
    if (m_complemento) TContadorFilialBO(m_conexao).PGrava(dados.codEmpresa, *m_complemento, false);
    // An edit takes over no notices, so after it the list is empty.
    m_avisos.clear();
    TProvisionamentoFilial(m_conexao).PAposAlterar(dados.codEmpresa, dados.estado, m_utilizaDav, m_utilizaDavNaEntrada);
    try {
      PGravaSeriesServico(dados.codEmpresa, dados.seriesNfse, false);
    } catch (const EErro& e) {
      throw ESeriesServicoFilial(e);
    }
    t.confirmar();
  } catch (const ESeriesServicoFilial&) {
    throw;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Problemas ao alterar a filial.\rMotivo: ") + QString::fromUtf8(e.what()));
  }
}

// Leaves the stored logo untouched when no logo was set or when the decision is Manter. Otherwise
// it writes the new bytes or clears the column. It does not check the affected rows, since
// PGravaLinha has dealt with the row earlier in the same transaction.
void TCadastroFilialBO::PGravaLogo(const QString& codEmpresa, bool inclusao)
{
  if (!m_logo) return;
  const logofilial::TGravacaoLogo g = logofilial::FGravacaoLogo(*m_logo, inclusao);
  if (g == logofilial::TGravacaoLogo::Manter) return;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("UPDATE FILIAIS SET LOGO_PRINCIPAL = :PLogo WHERE CODEMPRESA = :PEmpresa"));
  if (g == logofilial::TGravacaoLogo::Gravar) {
    q.ParamByName(QStringLiteral("PLogo")).setAsBlob(m_logo->bytes);
  } else {
    q.ParamByName(QStringLiteral("PLogo")).setAsBlob(QByteArray());
    q.ParamByName(QStringLiteral("PLogo")).Clear();
  }
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
  q.ExecSQL();
}

// An unknown branch gives an empty array, not an error.
QByteArray TCadastroFilialBO::FLogoPrincipal(const QString& codEmpresa)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT LOGO_PRINCIPAL FROM FILIAIS WHERE CODEMPRESA = :PEmpresa"));
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
  q.Open();
  return q.IsEmpty() ? QByteArray() : q.FieldByName(QStringLiteral("LOGO_PRINCIPAL")).AsBytes();
}

// Returns the reason to show before a deletion is tried, or an empty text when nothing stands
// against it. Code "00" is the head office and is refused whatever its movements. The hint about
// unticking "Ativa" is added only for an active branch, as it would be pointless for an inactive
// one.
QString TCadastroFilialBO::FMotivoNaoExclui(const QString& codEmpresa, bool ativa)
{
  if (codEmpresa.trimmed() == u"00") return QStringLiteral("Não é permitido a exclusão da matriz.");
  if (!FPossuiMovimento(codEmpresa)) return {};
  const QString base = QStringLiteral("Não é permitido a exclusão, pois existe(m) movimento(s) para esta Filial.");
  return ativa ? base + QStringLiteral("\rCaso deseje desativa-la, desmarque a opção \"Ativa\".") : base;
}

void TCadastroFilialBO::PExcluiFilial(const QString& codEmpresa)
{
  try {
    TTransacao t(m_conexao);
    // Checked again inside the transaction: a movement posted meanwhile refuses it.
    if (codEmpresa.trimmed() == u"00") throw EErro(QStringLiteral("Não é permitido a exclusão da matriz."));
    if (FPossuiMovimento(codEmpresa))
      throw EErro(QStringLiteral("Não é permitido a exclusão, pois existe(m) movimento(s) para esta Filial."));
    // The special regimes go with the branch, in the same transaction.
    TRegimeEspecialDao(m_conexao).ExcluirPorFilial(codEmpresa);
    // The PARAMECF row and the five numbering generators go with it.
    m_avisos.clear();
    TProvisionamentoFilial provisionamento(m_conexao);
    // Works by branch code and runs before the FILIAIS row goes; all of it depends on the
    // confirmar below.
    provisionamento.PAntesExcluir(codEmpresa);
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("DELETE FROM FILIAIS WHERE CODEMPRESA = :PEmpresa"));
    q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
    q.ExecSQL();
    // Zero rows means another user deleted the branch first. The exception skips confirmar, so the
    // removals above are not confirmed either.
    if (q.RowsAffected() != 1)
      throw EErro(QStringLiteral("A filial %1 foi excluída por outro usuário.").arg(codEmpresa));
    q.setSQL(QStringLiteral(" Delete From FiliaisEmail Where FiliaisEmail.CodEmpresa = :PEmpresa"));
    q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
    q.ExecSQL();
    t.confirmar();
    m_avisos = provisionamento.FAvisos();
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Problemas ao excluir filial.\rMotivo: ") + QString::fromUtf8(e.what()));
  }
}

QList<int> TCadastroFilialBO::FEmailsDaFilial(const QString& codEmpresa)
{
  QList<int> r;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODEMAIL FROM FILIAISEMAIL WHERE CODEMPRESA = :PEmpresa ORDER BY CODEMAIL"));
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
  q.Open();
  for (; !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("CODEMAIL")).AsInteger();
  return r;
}

// Removes the e-mails added since existentes was read, for example when an edit is abandoned. With
// 1 and 2 in that list and 1, 2 and 5 stored, only 5 is deleted. An empty list deletes every
// e-mail of the branch, so it must be passed only when there were none.
void TCadastroFilialBO::PExcluiEmailsNovos(const QString& codEmpresa, const QList<int>& existentes)
{
  TTransacao t(m_conexao);
  // FEmailsDaFilial reads all codes into a list first, so the deletions do not run against an open
  // cursor on the same table.
  for (int cod : FEmailsDaFilial(codEmpresa)) {
    if (existentes.contains(cod)) continue;
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("DELETE FROM FILIAISEMAIL WHERE CODEMPRESA = :PEmpresa AND CODEMAIL = :PEmail"));
    q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PEmail")).setAsInteger(cod);
    q.ExecSQL();
  }
  t.confirmar();
}

// Builds a fixed-width text list with three lines for each branch: two of data and one holding a
// single space as separator.
QStringList TCadastroFilialBO::FLinhasLista()
{
  // Places text at a column: a short line is padded up to it, a long one is cut there. The name
  // starts at 8 and the tax number at 40, so at most 32 characters of the name remain. Calls for
  // one line must go from left to right, because a smaller column would cut off what was already
  // placed.
  const auto poe = [](QString& linha, int coluna, const QString& texto) {
    if (linha.size() < coluna) linha = linha.leftJustified(coluna, QLatin1Char(' '));
    linha = linha.left(coluna) + texto;
  };
  QStringList linhas;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT * FROM FILIAIS ORDER BY CODEMPRESA"));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const auto c = [&q](const char* n) { return q.FieldByName(QString::fromLatin1(n)).AsString(); };
    QString l1, l2;
    poe(l1, 2, c("CODEMPRESA"));
    poe(l1, 8, c("NOMEEMPRESA"));
    poe(l1, 40, filialcadastro::FCgcLista(c("CGC")));
    poe(l1, 60, c("INSCEST"));
    poe(l2, 2, c("ESTADO"));
    poe(l2, 8, c("CODCIDADE"));
    poe(l2, 30, c("ENDERECO"));
    poe(l2, 60, c("BAIRRO"));
    poe(l2, 81, c("CEP"));
    linhas << l1 << l2 << QStringLiteral(" ");
  }
  return linhas;
}

// Brings the session up to date after a branch was changed. The logged branch is set again only if
// it is the one altered, while the list of branches is reloaded in every case.
void TCadastroFilialBO::PRecarregaSessao(const QString& codEmpresa)
{
  TSessao* s = TSessao::get();
  if (s->existeFilialLogada() && s->getFilialLogada()->GetCodempresa() == codEmpresa) s->setFilialLogada(codEmpresa);
  s->carregarFiliais();
  // The branch the user works in was altered: the report headers and the
  // status bar name it as it is now called.
  if (codEmpresa == EmpresaAtual) {
    // If the branch is not found, the global name and state keep their previous values.
    if (const auto filial = TFilialBO::get()->BuscaFilial(codEmpresa)) {
      NomeFilialAtual = filial->GetNomeempresa().trimmed();
      UFFilialAtual = filial->GetEstado().trimmed();
    }
  }
}
