#pragma once
// The publication service's declared interface. Nothing in the program calls
// it: the documents travel by the JSON exchange of the synchronisation thread.
#include "fiscal/sinc/UClassesDisponibilizaNFe.h"

inline constexpr const char* kNamespaceIDisponibilizaNFe = "urn:UDisponibilizaNFeIntf-IDisponibilizaNFe";
inline constexpr const char* kAcaoIDisponibilizaNFe = "urn:UDisponibilizaNFeIntf-IDisponibilizaNFe#%operationName%";
inline constexpr const char* kCodificacaoIDisponibilizaNFe = "utf-8";
inline constexpr const char* kNamespaceTiposDisponibilizaNFe = "urn:ClassesDisponibilizaNFe";

class IDisponibilizaNFe {
public:
  virtual ~IDisponibilizaNFe() = default;
  virtual bool FVerificaAtividade() = 0;
  virtual bool FSincronizaNFe(TLoginSinc* VfLoginSinc, TDadosNFe* VfDadosNFe) = 0;
};
