// The issuer group emit and the recipient group dest, with the city and
// country look-ups other groups reuse.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"

namespace {

// Reads a column of the current row as text. PGerarDest and PGerarTagEntrega wrap it in their own
// short lambdas; PGerarEmit does not use it, because its row comes back as a list of texts instead
// of an open query.
QString emitDestCampo(const TConsulta& q, const char* nome)
{
  return q.FieldByName(QString::fromLatin1(nome)).AsString();
}

// Parameter name shared by the three look-ups below; it has to match the :PCODIGO marker written
// in their SQL.
const QString kEmitDestCodigo = QStringLiteral("PCODIGO");

// The columns of a recipient row, named alike whatever the source.
// The walk-in recipient and the customer in one statement: the walk-in row,
// when the invoice has one, comes first (ORIGEMDEST 0); the customer's row
// (ORIGEMDEST 1) is always there.
const char* const kSqlDestAvulsoOuCliente =
  "SELECT COMPLNF.NOME AS RAZAOSOCIAL, COMPLNF.CGCCPF AS CGC, COMPLNF.BAIRRO, COMPLNF.ESTADO, COMPLNF.CEP, "
  "COMPLNF.INSCEST, COMPLNF.FONE AS TELEFONE, COMPLNF.ENDERECO AS ENDERECONFE, COMPLNF.NUMERONFE, "
  "COMPLNF.COMPLEMENTONFE, COMPLNF.CODPAIS, CAST('' AS VARCHAR(1)) AS DOCUMENTOESTRANGEIRO, COMPLNF.INSCMUNICIPAL, "
  "COMPLNF.EMAIL, CIDADES.CODMUNICIPIO, CIDADES.CIDADE, CLIENTE.INSCRICAOSUFRAMA, "
  "COALESCE(COMPCLIE.BAIRRONFE, '') AS BAIRRONFE, COALESCE(COMPCLIE.ESTADONFE, '') AS ESTADONFE, "
  "COALESCE(COMPCLIE.CODCIDADENFE, '') AS CODCIDADENFE, COALESCE(COMPCLIE.CEPNFE, '') AS CEPNFE, "
  "COALESCE(CID.CODMUNICIPIO, '') AS CODMUNICIPIONFE, COALESCE(CID.CIDADE, '') AS CIDADENFE, "
  "CAST(0 AS INTEGER) AS ORIGEMDEST "
  "FROM COMPLNF LEFT JOIN CIDADES ON CIDADES.CODCIDADE = COMPLNF.CODCIDADE "
  "LEFT JOIN CLIENTE ON CLIENTE.CODCLIENTE = :PCODCLIENTE "
  "LEFT JOIN COMPCLIE ON COMPCLIE.CODCLIENTE = CLIENTE.CODCLIENTE "
  "LEFT JOIN CIDADES CID ON CID.CODCIDADE = COMPCLIE.CODCIDADENFE "
  "WHERE COMPLNF.CODEMPRESA = :PCODEMPRESA AND COMPLNF.NUMNF = :PNUMNF AND COMPLNF.SERIE = :PSERIE AND "
  "COMPLNF.CLIENTEAVULSO = 'S' "
  "UNION ALL "
  "SELECT CLIENTE.NOME, CLIENTE.CGCCPF, CLIENTE.BAIRRO, CLIENTE.ESTADO, CLIENTE.CEP, "
  "CLIENTE.INSCEST, CLIENTE.FONE, COMPCLIE.ENDERECONFE, COMPCLIE.NUMERONFE, COMPCLIE.COMPLEMENTONFE, "
  "CLIENTE.CODPAIS, CLIENTE.DOCUMENTOESTRANGEIRO, CLIENTE.INSCMUNICIPAL, CLIENTE.EMAIL, CIDADES.CODMUNICIPIO, "
  "CIDADES.CIDADE, CLIENTE.INSCRICAOSUFRAMA, "
  "COALESCE(COMPCLIE.BAIRRONFE, ''), COALESCE(COMPCLIE.ESTADONFE, ''), "
  "COALESCE(COMPCLIE.CODCIDADENFE, ''), COALESCE(COMPCLIE.CEPNFE, ''), "
  "COALESCE(CID.CODMUNICIPIO, ''), COALESCE(CID.CIDADE, ''), CAST(1 AS INTEGER) "
  "FROM RDB$DATABASE LEFT JOIN CLIENTE ON CLIENTE.CODCLIENTE = :PCODCLIENTE "
  "LEFT JOIN COMPCLIE ON COMPCLIE.CODCLIENTE = CLIENTE.CODCLIENTE "
  "LEFT JOIN CIDADES ON CIDADES.CODCIDADE = CLIENTE.CODCIDADE "
  "LEFT JOIN CIDADES CID ON CID.CODCIDADE = COMPCLIE.CODCIDADENFE "
  "ORDER BY 24";

// Used when the schema has no COMPLNF table. RDB$DATABASE holds exactly one row, so the left joins
// still return a row, filled with nulls, when the customer code matches nothing. There is no
// ORIGEMDEST column here, so that field must not be read after opening this statement.
const char* const kSqlDestCliente =
  "SELECT CLIENTE.NOME AS RAZAOSOCIAL, CLIENTE.CGCCPF AS CGC, CLIENTE.BAIRRO, CLIENTE.ESTADO, CLIENTE.CEP, "
  "CLIENTE.INSCEST, CLIENTE.FONE AS TELEFONE, COMPCLIE.ENDERECONFE, COMPCLIE.NUMERONFE, COMPCLIE.COMPLEMENTONFE, "
  "CLIENTE.CODPAIS, CLIENTE.DOCUMENTOESTRANGEIRO, CLIENTE.INSCMUNICIPAL, CLIENTE.EMAIL, CIDADES.CODMUNICIPIO, "
  "CIDADES.CIDADE, CLIENTE.INSCRICAOSUFRAMA, "
  "COALESCE(COMPCLIE.BAIRRONFE, '') AS BAIRRONFE, COALESCE(COMPCLIE.ESTADONFE, '') AS ESTADONFE, "
  "COALESCE(COMPCLIE.CODCIDADENFE, '') AS CODCIDADENFE, COALESCE(COMPCLIE.CEPNFE, '') AS CEPNFE, "
  "COALESCE(CID.CODMUNICIPIO, '') AS CODMUNICIPIONFE, COALESCE(CID.CIDADE, '') AS CIDADENFE "
  "FROM RDB$DATABASE LEFT JOIN CLIENTE ON CLIENTE.CODCLIENTE = :PCODCLIENTE "
  "LEFT JOIN COMPCLIE ON COMPCLIE.CODCLIENTE = CLIENTE.CODCLIENTE "
  "LEFT JOIN CIDADES ON CIDADES.CODCIDADE = CLIENTE.CODCIDADE "
  "LEFT JOIN CIDADES CID ON CID.CODCIDADE = COMPCLIE.CODCIDADENFE";

// The branch row in the shape of a recipient row. The plain and the NFE address columns come from
// the same FILIAIS fields, so PGerarDest writes the same address whichever set it picks. Unlike
// the customer statements, this one can return no row at all.
const char* const kSqlDestFilial =
  "SELECT FILIAIS.RAZAOSOCIAL, FILIAIS.CGC, FILIAIS.BAIRRO, FILIAIS.ESTADO, FILIAIS.CEP, FILIAIS.INSCEST, "
  "FILIAIS.TELEFONE, FILIAIS.ENDERECO AS ENDERECONFE, FILIAIS.NUMERO AS NUMERONFE, "
  "FILIAIS.COMPLEMENTO AS COMPLEMENTONFE, CAST('' AS VARCHAR(1)) AS CODPAIS, "
  "CAST('' AS VARCHAR(1)) AS DOCUMENTOESTRANGEIRO, FILIAIS.INSCMUNICIPAL, FILIAIS.EMAIL, CIDADES.CODMUNICIPIO, "
  "CIDADES.CIDADE, CAST('' AS VARCHAR(1)) AS INSCRICAOSUFRAMA, FILIAIS.BAIRRO AS BAIRRONFE, "
  "FILIAIS.ESTADO AS ESTADONFE, FILIAIS.CODCIDADE AS CODCIDADENFE, FILIAIS.CEP AS CEPNFE, "
  "CIDADES.CODMUNICIPIO AS CODMUNICIPIONFE, CIDADES.CIDADE AS CIDADENFE "
  "FROM FILIAIS LEFT JOIN CIDADES ON CIDADES.CODCIDADE = FILIAIS.CODCIDADE WHERE FILIAIS.CODEMPRESA = :PCODEMPRESA";

} // namespace

// Takes the internal CODCIDADE, not the municipality code that goes into cMun. Accents are removed
// here, so callers write the result as it comes.
QString TClassGerarXmlNfe::FNomeCidade(TConexaoBanco* conexao, const QString& codCidade)
{
  return FTextoSemAcentos(
    nfe::texto(conexao, QStringLiteral("SELECT CIDADE FROM CIDADES WHERE CODCIDADE = :PCODIGO"), {{kEmitDestCodigo, codCidade}}));
}

// Translates the internal CODCIDADE into the CODMUNICIPIO value that the cMun tag carries.
QString TClassGerarXmlNfe::FCodigoMunicipio(TConexaoBanco* conexao, const QString& codCidade)
{
  return nfe::texto(conexao, QStringLiteral("SELECT CODMUNICIPIO FROM CIDADES WHERE CODCIDADE = :PCODIGO"),
                    {{kEmitDestCodigo, codCidade}});
}

// PGerarDest calls this only for a foreign recipient that has a country code; domestic addresses
// use a fixed country name. The name is returned as stored, with its accents.
QString TClassGerarXmlNfe::FNomePais(TConexaoBanco* conexao, const QString& codPais)
{
  return nfe::texto(conexao, QStringLiteral("SELECT NOMEPAIS FROM PAISES WHERE CODPAIS = :PCODIGO"),
                    {{kEmitDestCodigo, codPais}});
}

// Builds emit from the logged-in branch and hangs it on infNFe. The municipality code is handed in
// by the caller while the city name is looked up from the branch's CODCIDADE, so both must refer
// to the same city. The NF-e schema fixes the order of the children, so the sequence of calls
// below is part of the result.
void TClassGerarXmlNfe::PGerarEmit(const TSessaoNFe& sessao, xmlDocPtr doc, xmlNodePtr infNFe, const QString& codMunicipio)
{
  // Checked before the query, so an undefined branch stops the invoice with a clear message; a
  // code with no matching row raises the same error further down.
  if (sessao.codEmpresaLogada.trimmed().isEmpty()) throw EErro(QStringLiteral("Filial Logada não definida."));
  TConexaoBanco* cn = sessao.conexao;
  // The branch is a register: its row is kept with the session's look-ups.
  static const QStringList colunas = {
    QStringLiteral("CODEMPRESA"), QStringLiteral("CGC"),      QStringLiteral("RAZAOSOCIAL"), QStringLiteral("ENDERECO"),
    QStringLiteral("NUMERO"),     QStringLiteral("COMPLEMENTO"), QStringLiteral("BAIRRO"),   QStringLiteral("CODCIDADE"),
    QStringLiteral("ESTADO"),     QStringLiteral("CEP"),      QStringLiteral("TELEFONE"),    QStringLiteral("INSCEST"),
    QStringLiteral("INSCMUNICIPAL"), QStringLiteral("CODCNAE")};
  // The SELECT is built from the same list that campoFilial searches, which keeps names and
  // positions in step. A new column only needs adding to the list.
  static const QString sql =
    QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA");
  const nfe::TRespostaConsulta f = nfe::linha(cn, sql, {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}});
  if (f.vazia) throw EErro(QStringLiteral("Filial Logada não definida."));
  // Finds a value by the position of its name in colunas: "CGC" is at index 1, so it reads the
  // second text of the row. A name absent from the list gives index -1 and an empty text, not an
  // error.
  const auto campoFilial = [&](const char* nome) { return f.textos.value(colunas.indexOf(QLatin1String(nome))); };
  auto tag = [&](xmlNodePtr pai, const char* nome, const QString& valor) {
    PAdicionarTag(doc, pai, nome, valor, true, true);
  };
  xmlNodePtr grupoEmit = FCriarElemento(doc, "emit");
  tag(grupoEmit, "CNPJ", campoFilial("CGC"));
  tag(grupoEmit, "xNome", campoFilial("RAZAOSOCIAL").trimmed());
  xmlNodePtr ender = FCriarElemento(doc, "enderEmit");
  tag(ender, "xLgr", campoFilial("ENDERECO").trimmed());
  tag(ender, "nro", campoFilial("NUMERO").trimmed());
  tag(ender, "xCpl", campoFilial("COMPLEMENTO").trimmed());
  tag(ender, "xBairro", campoFilial("BAIRRO").trimmed());
  tag(ender, "cMun", codMunicipio);
  tag(ender, "xMun", FNomeCidade(cn, campoFilial("CODCIDADE")));
  tag(ender, "UF", campoFilial("ESTADO"));
  // Punctuation is dropped before padding to 8 digits, so a stored "1310-100" becomes "01310100".
  tag(ender, "CEP", FZeroEsquerda(FApenasDigitos(campoFilial("CEP")), 8));
  tag(ender, "cPais", QStringLiteral("1058"));
  tag(ender, "xPais", QStringLiteral("BRASIL"));
  // The issuer drops the leading zeros first, then keeps the last 11 digits.
  tag(ender, "fone", FTelefoneXML(FRemoverZerosEsquerda(FApenasDigitos(campoFilial("TELEFONE")))));
  // Attached here, between xNome and IE, because that is where the schema expects enderEmit.
  PAnexarNo(grupoEmit, ender);
  tag(grupoEmit, "IE", campoFilial("INSCEST"));
  const QString im = campoFilial("INSCMUNICIPAL").trimmed();
  // CNAE is written only together with IM, as the schema ties the two; a branch without a
  // municipal registration gets neither.
  if (!im.isEmpty()) {
    tag(grupoEmit, "IM", im);
    tag(grupoEmit, "CNAE", campoFilial("CODCNAE"));
  }
  tag(grupoEmit, "CRT", FCRTEmitente(cn, campoFilial("CODEMPRESA")));
  PAnexarNo(infNFe, grupoEmit);
}

// Builds dest and also leaves results for later groups: the name and document in the two reference
// parameters, and the state and IE indicator in contexto. The row is chosen first, since
// everything after it reads through the same lambda c whatever statement supplied it.
void TClassGerarXmlNfe::PGerarDest(TConexaoBanco* cn, TContextoNFe& contexto, xmlDocPtr doc, xmlNodePtr infNFe,
                                   const TEntradaDest& e, QString& nome, QString& documentoDest)
{
  // 1. the walk-in recipient of the invoice, else the customer
  TConsulta r(cn);
  bool avulso = false;
  // The joined statement names COMPLNF and could not be prepared on a database lacking that table,
  // hence the schema test before choosing the SQL.
  if (nfe::existeNoEsquema(cn, QStringLiteral("COMPLNF"))) {
    // Only the first row is read, so the sort decides who the recipient is. ORDER BY 24 points at
    // ORIGEMDEST by position: a column inserted before it in both halves must also move that
    // number.
    nfe::abrir(r, QString::fromLatin1(kSqlDestAvulsoOuCliente),
               {{QStringLiteral("PCODCLIENTE"), e.codCliente}, {QStringLiteral("PCODEMPRESA"), e.codEmpresa},
                {QStringLiteral("PNUMNF"), e.numNf}, {QStringLiteral("PSERIE"), e.serie}});
    // With a walk-in row the result holds 0 then 1, so the first row gives true; without one, the
    // single customer row gives 1 and false.
    avulso = r.FieldByName(QStringLiteral("ORIGEMDEST")).AsInteger() == 0;
  } else {
    nfe::abrir(r, QString::fromLatin1(kSqlDestCliente), {{QStringLiteral("PCODCLIENTE"), e.codCliente}});
  }
  // 2. an adjustment note addressed to the branch itself
  if (e.filialDestinataria && !contexto.estornoCredito && !contexto.ressarcimentoST && !contexto.restituicaoSTDevolucao) {
    // The query object is reused, so the customer row is gone from here on. The avulso flag keeps
    // its earlier value, which is harmless to the address because the branch row repeats the same
    // fields in both sets. Any of the three context flags in the condition keeps the customer as
    // recipient.
    r.Close();
    nfe::abrir(r, QString::fromLatin1(kSqlDestFilial), {{QStringLiteral("PCODEMPRESA"), e.codEmpresa}});
  }
  // Gives an empty text when the query has no row, which can happen with the branch statement, so
  // the code below needs no separate check.
  auto c = [&](const char* nomeCampo) { return r.IsEmpty() ? QString() : emitDestCampo(r, nomeCampo); };
  auto tag = [&](xmlNodePtr pai, const char* nomeTag, const QString& valor) {
    PAdicionarTag(doc, pai, nomeTag, valor, true, true);
  };
  const bool estrangeiro = e.exportacao || e.importacao;
  // 3-4. the document and the name
  xmlNodePtr dest = FCriarElemento(doc, "dest");
  // Stays empty for a foreign recipient or one without a document, so no value from an earlier
  // call reaches the delivery and autXML groups.
  documentoDest.clear();
  if (!estrangeiro) {
    const QString cgc = c("CGC").trimmed();
    if (cgc.isEmpty()) {
      // No document (a missing customer row): written empty, for the schema to refuse.
      tag(dest, "CPF", QString());
    } else if (cgc.size() > 11) {
      // More than 11 characters means a CNPJ that may have lost leading zeros: the 13-digit
      // "1234567000195" becomes "01234567000195".
      documentoDest = FZeroEsquerda(cgc, 14);
      tag(dest, "CNPJ", documentoDest);
    } else {
      // Up to 11 characters is taken as a CPF and padded in the same way: "123456789" becomes
      // "00123456789".
      documentoDest = FZeroEsquerda(cgc, 11);
      tag(dest, "CPF", documentoDest);
    }
  } else {
    tag(dest, "idEstrangeiro", c("DOCUMENTOESTRANGEIRO").trimmed());
  }
  nome = c("RAZAOSOCIAL").trimmed();
  tag(dest, "xNome", nome);
  // 5-11. the address
  xmlNodePtr ender = FCriarElemento(doc, "enderDest");
  tag(ender, "xLgr", FTextoSemAcentos(c("ENDERECONFE")).trimmed());
  tag(ender, "nro", c("NUMERONFE").trimmed());
  tag(ender, "xCpl", FTextoSemAcentos(c("COMPLEMENTONFE")).trimmed());
  // The alternative address counts only when all four parts are filled. With district, state and
  // city present but CEPNFE blank, the whole set is ignored, so parts of two addresses are not
  // mixed.
  const bool alternativo = !c("BAIRRONFE").trimmed().isEmpty() && !c("ESTADONFE").trimmed().isEmpty() &&
                           !c("CODCIDADENFE").trimmed().isEmpty() && !c("CEPNFE").trimmed().isEmpty();
  // In a walk-in row the NFE columns still come from the customer's COMPCLIE record, so they would
  // describe somebody else's address.
  const bool usaAlternativo = !avulso && alternativo;
  tag(ender, "xBairro", FTextoSemAcentos(usaAlternativo ? c("BAIRRONFE") : c("BAIRRO")).trimmed());
  QString cMun, xMun, uf;
  // The fixed foreign values take precedence over both address sets, but only for city and state;
  // district and CEP still follow usaAlternativo.
  if (estrangeiro) {
    cMun = QStringLiteral("9999999");
    xMun = QStringLiteral("EXTERIOR");
    uf = QStringLiteral("EX");
  } else if (usaAlternativo) {
    cMun = c("CODMUNICIPIONFE");
    xMun = c("CIDADENFE");
    uf = c("ESTADONFE");
  } else {
    cMun = c("CODMUNICIPIO");
    xMun = c("CIDADE");
    uf = c("ESTADO");
  }
  tag(ender, "cMun", cMun);
  tag(ender, "xMun", xMun);
  tag(ender, "UF", uf);
  // Holds "EX" for a foreign recipient. It must be set before the ISUF test below, which reads it.
  contexto.ufDestinatario = uf.trimmed();
  const QString cep = usaAlternativo ? c("CEPNFE") : c("CEP");
  // A blank CEP leaves the tag out instead of being padded into a number.
  if (!cep.trimmed().isEmpty()) tag(ender, "CEP", FZeroEsquerda(FApenasDigitos(cep), 8));
  if (!estrangeiro) {
    tag(ender, "cPais", QStringLiteral("1058"));
    tag(ender, "xPais", QStringLiteral("BRASIL"));
  } else if (!c("CODPAIS").trimmed().isEmpty()) {
    // Code and name go together: a foreign recipient without CODPAIS gets neither tag.
    tag(ender, "cPais", c("CODPAIS"));
    tag(ender, "xPais", FNomePais(cn, c("CODPAIS")));
  }
  // The recipient keeps the last 11 digits first, then drops the leading zeros.
  tag(ender, "fone", FRemoverZerosEsquerda(FTelefoneXML(FApenasDigitos(c("TELEFONE")))));
  PAnexarNo(dest, ender);
  // 12. the IE indicator
  contexto.indIEDestinatario.clear();
  const QString ie = c("INSCEST").trimmed();
  // Tested first, so a foreign recipient gets 9 and no IE tag even when a registration is stored.
  if (estrangeiro || ie.isEmpty()) {
    tag(dest, "indIEDest", QStringLiteral("9"));
  } else if (ie == QLatin1String("ISENTO") || ie == QLatin1String("NAO INSCRITO")) {
    // These two words mark an exempt recipient and are not numbers, so no IE tag is written. They
    // are matched exactly, in capitals.
    tag(dest, "indIEDest", QStringLiteral("2"));
    contexto.indIEDestinatario = QStringLiteral("2");
  } else if (e.naoContribuinte) {
    // A non-contributor that does have a registration is still 9, but its number is sent along in
    // IE.
    tag(dest, "indIEDest", QStringLiteral("9"));
    tag(dest, "IE", FApenasDigitos(ie));
  } else {
    tag(dest, "indIEDest", QStringLiteral("1"));
    tag(dest, "IE", FApenasDigitos(ie));
    contexto.indIEDestinatario = QStringLiteral("1");
  }
  // 13-15.
  const QString suframa = c("INSCRICAOSUFRAMA");
  // The zone test uses the state and city just written to the address, so it follows the
  // alternative address when that one was chosen.
  if (!suframa.trimmed().isEmpty() && TFuncoesTexto::FAreaLivreComercio(contexto.ufDestinatario, cMun, false))
    tag(dest, "ISUF", suframa);
  if (!c("INSCMUNICIPAL").trimmed().isEmpty()) tag(dest, "IM", FApenasDigitos(c("INSCMUNICIPAL")));
  tag(dest, "email", c("EMAIL").trimmed());
  PAnexarNo(infNFe, dest);
}

// Builds entrega from the delivery columns of the invoice header. The document and name are those
// PGerarDest produced, so that group has to be generated first.
void TClassGerarXmlNfe::PGerarTagEntrega(TConexaoBanco* cn, xmlDocPtr doc, xmlNodePtr pai, const TConsulta& cab,
                                         const QString& documentoDest, const QString& nomeDest)
{
  auto c = [&](const char* nomeCampo) { return emitDestCampo(cab, nomeCampo); };
  auto tag = [&](xmlNodePtr no, const char* nomeTag, const QString& valor) {
    PAdicionarTag(doc, no, nomeTag, valor, true, true);
  };
  xmlNodePtr entrega = FCriarElemento(doc, "entrega");
  // The length is a reliable test because PGerarDest pads to exactly 14 or 11 digits; an empty
  // document falls on the CPF side.
  tag(entrega, documentoDest.size() > 11 ? "CNPJ" : "CPF", documentoDest);
  tag(entrega, "xNome", nomeDest);
  tag(entrega, "xLgr", FTextoSemAcentos(c("ENDERECO_LOCAL_ENTREGA")));
  tag(entrega, "nro", c("NUMERO_LOCAL_ENTREGA"));
  tag(entrega, "xCpl", FTextoSemAcentos(c("COMPLEMENTO_LOCAL_ENTREGA")));
  tag(entrega, "xBairro", FTextoSemAcentos(c("BAIRRO_LOCAL_ENTREGA")));
  tag(entrega, "cMun", FCodigoMunicipio(cn, c("CODCIDADE_LOCAL_ENTREGA")));
  tag(entrega, "xMun", FNomeCidade(cn, c("CODCIDADE_LOCAL_ENTREGA")));
  tag(entrega, "UF", c("ESTADO_LOCAL_ENTREGA"));
  tag(entrega, "CEP", FZeroEsquerda(FApenasDigitos(c("CEP_LOCAL_ENTREGA")), 8));
  tag(entrega, "cPais", QStringLiteral("1058"));
  tag(entrega, "xPais", QStringLiteral("BRASIL"));
  PAnexarNo(pai, entrega);
}

// Adds autXML for the accountant of the branch, with at most one document: the CNPJ if usable,
// otherwise the CPF.
void TClassGerarXmlNfe::PGerarTagAutXML(const TSessaoNFe& sessao, xmlDocPtr doc, xmlNodePtr pai, const QString& documentoDest)
{
  const nfe::TRespostaConsulta f =
    nfe::linha(sessao.conexao, QStringLiteral("SELECT CNPJCONTADOR, CPFCONTADOR FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}});
  // The group is optional, so a missing branch row simply writes nothing, whereas PGerarEmit
  // raises an error for it.
  if (f.vazia) return;
  const QString cnpj = f.textos.at(0).trimmed(), cpf = f.textos.at(1).trimmed();
  const char* tipo = nullptr;
  QString valor;
  // A document equal to the recipient's is skipped. If the CNPJ matches documentoDest, the CPF is
  // tried next; if that is blank or matches too, tipo stays null and no group is written.
  if (!cnpj.isEmpty() && cnpj != documentoDest) {
    tipo = "CNPJ";
    valor = cnpj;
  } else if (!cpf.isEmpty() && cpf != documentoDest) {
    tipo = "CPF";
    valor = cpf;
  }
  if (!tipo) return;
  xmlNodePtr aut = FCriarElemento(doc, "autXML");
  PAdicionarTag(doc, aut, tipo, valor, true, true);
  PAnexarNo(pai, aut);
}

// Ties the four groups to their builders. Each lambda unpacks the shared TMontagemNFe, which is
// also how the recipient's name and document travel from Dest to Entrega and AutXML; Dest must
// therefore run before both.
void TClassGerarXmlNfe::PRegistrarParticipantes()
{
  PRegistrarGrupo(TGrupoNFe::Emit, [](TMontagemNFe& m) {
    PGerarEmit(*m.sessao, m.documento, m.infNFe, m.filial->codMunicipio);
  });
  PRegistrarGrupo(TGrupoNFe::Dest, [](TMontagemNFe& m) {
    TEntradaDest e;
    e.codEmpresa = m.codEmpresa;
    e.codCliente = m.cabecalho->FieldByName(QStringLiteral("CODCLIENTE")).AsString();
    e.numNf = m.numNf;
    e.serie = m.cabecalho->FieldByName(QStringLiteral("SERIE")).AsString();
    e.exportacao = m.exportacao;
    e.importacao = m.importacao;
    // An adjustment note asks for the branch as recipient; PGerarDest may still keep the customer,
    // depending on the context flags.
    e.filialDestinataria = m.ajuste;
    e.naoContribuinte = m.cabecalho->FieldByName(QStringLiteral("CONTRIBUINTEICMS")).AsInteger() == 0;
    // The last two arguments are outputs, stored in m for the two groups registered below.
    PGerarDest(m.sessao->conexao, *m.contexto, m.documento, m.infNFe, e, m.nomeDestinatario, m.documentoDestinatario);
  });
  PRegistrarGrupo(TGrupoNFe::Entrega, [](TMontagemNFe& m) {
    PGerarTagEntrega(m.sessao->conexao, m.documento, m.infNFe, *m.cabecalho, m.documentoDestinatario, m.nomeDestinatario);
  });
  PRegistrarGrupo(TGrupoNFe::AutXML, [](TMontagemNFe& m) {
    PGerarTagAutXML(*m.sessao, m.documento, m.infNFe, m.documentoDestinatario);
  });
}
